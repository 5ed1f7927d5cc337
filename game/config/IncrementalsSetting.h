/*
 * Holds the upgrade numbers of the economy as separate vectors, passed to a visitor by Fields and
 * given out read-only. Each table has its own length, so a level must be checked against the size
 * of the very table it indexes. The loaders return shared, const objects, which GameSetting keeps
 * and hands on.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/reflect/FieldVisitor.h"

namespace ml {

// Upgrade tables of an incremental economy, each indexed by upgrade level.
class IncrementalsSetting {
 public:
  // The two names select different content for the same class, so both assets need the same
  // fields.
  static constexpr std::string_view RESOURCE_NAME = "IncrementalsSetting";
  static constexpr std::string_view CREATIVE_RESOURCE_NAME = "IncrementalsSettingCreative";

  // Can be null, which GameSetting::LoadSettings counts as a failed load.
  static std::shared_ptr<const IncrementalsSetting> Load();
  static std::shared_ptr<const IncrementalsSetting> LoadCreative();

  // This and the getters below return references into the object, so hold the shared_ptr while
  // using them; GameSetting::Unload gives up the registry's own.
  const std::vector<float>& RockGenerateNumPerSec() const { return _rockGenerateNumPerSec; }
  const std::vector<int32_t>& MaxGeneratedRockPoolNums() const { return _maxGeneratedRockPoolNums; }
  const std::vector<int32_t>& RockGenerateSpeedPrices() const { return _rockGenerateSpeedPrices; }
  const std::vector<int32_t>& RockCarryWorkerPrices() const { return _rockCarryWorkerPrices; }
  const std::vector<float>& GemGenerateSeconds() const { return _gemGenerateSeconds; }
  const std::vector<int32_t>& MaxGeneratedGemAPoolNums() const { return _maxGeneratedGemAPoolNums; }
  const std::vector<int32_t>& MaxGeneratedGemBPoolNums() const { return _maxGeneratedGemBPoolNums; }
  const std::vector<int32_t>& MaxGeneratedRareGemPoolNums() const { return _maxGeneratedRareGemPoolNums; }
  const std::vector<int32_t>& GemGenerateSpeedPrices() const { return _gemGenerateSpeedPrices; }
  const std::vector<int32_t>& GemBGenerateProbabilities() const { return _gemBGenerateProbabilities; }
  const std::vector<int32_t>& RareGemGenerateProbabilities() const { return _rareGemGenerateProbabilities; }
  const std::vector<int32_t>& GemProbabilityPrices() const { return _gemProbabilityPrices; }
  const std::vector<int32_t>& GemCarryWorkerPrices() const { return _gemCarryWorkerPrices; }
  const std::vector<float>& MainCustomerSpawnNumPerSec() const { return _mainCustomerSpawnNumPerSec; }

  // Not const, so it cannot be called through the const pointers the loaders return.
  void Fields(FieldVisitor& f);

 private:
  // Starts empty, like the tables below, and then has no valid index; with 5 entries the valid
  // indexes are 0 to 4.
  std::vector<float> _rockGenerateNumPerSec;
  std::vector<int32_t> _maxGeneratedRockPoolNums;
  std::vector<int32_t> _rockGenerateSpeedPrices;
  std::vector<int32_t> _rockCarryWorkerPrices;
  std::vector<float> _gemGenerateSeconds;
  std::vector<int32_t> _maxGeneratedGemAPoolNums;
  std::vector<int32_t> _maxGeneratedGemBPoolNums;
  std::vector<int32_t> _maxGeneratedRareGemPoolNums;
  std::vector<int32_t> _gemGenerateSpeedPrices;
  std::vector<int32_t> _gemBGenerateProbabilities;
  std::vector<int32_t> _rareGemGenerateProbabilities;
  std::vector<int32_t> _gemProbabilityPrices;
  std::vector<int32_t> _gemCarryWorkerPrices;
  std::vector<float> _mainCustomerSpawnNumPerSec;
};

}  // namespace ml
