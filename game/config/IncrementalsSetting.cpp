/*
 * Loads the production or creative upgrade tables and hands them to a visitor. Both assets go
 * through the same type and the same field list, so they differ in resource name and content
 * alone.
 */
#include "game/config/IncrementalsSetting.h"

#include "engine/assets/Resources.h"

namespace ml {

std::shared_ptr<const IncrementalsSetting> IncrementalsSetting::Load() {
  return Resources::Load<IncrementalsSetting>(RESOURCE_NAME);
}

std::shared_ptr<const IncrementalsSetting> IncrementalsSetting::LoadCreative() {
  return Resources::Load<IncrementalsSetting>(CREATIVE_RESOURCE_NAME);
}

// Names are passed as text, so renaming a member leaves the name the visitor sees unchanged; a new
// table needs its own entry here to be visited.
void IncrementalsSetting::Fields(FieldVisitor& f) {
  f.Group("Mining Area");
  f("_rockGenerateNumPerSec", _rockGenerateNumPerSec);
  f("_maxGeneratedRockPoolNums", _maxGeneratedRockPoolNums);
  f("_rockGenerateSpeedPrices", _rockGenerateSpeedPrices);
  f("_rockCarryWorkerPrices", _rockCarryWorkerPrices);
  f.Group("Gem Generate Area");
  f("_gemGenerateSeconds", _gemGenerateSeconds);
  f("_maxGeneratedGemAPoolNums", _maxGeneratedGemAPoolNums);
  f("_maxGeneratedGemBPoolNums", _maxGeneratedGemBPoolNums);
  f("_maxGeneratedRareGemPoolNums", _maxGeneratedRareGemPoolNums);
  f("_gemGenerateSpeedPrices", _gemGenerateSpeedPrices);
  // The probability tables hold whole numbers, unlike the float tables for rates and seconds.
  f("_gemBGenerateProbabilities", _gemBGenerateProbabilities);
  f("_rareGemGenerateProbabilities", _rareGemGenerateProbabilities);
  f("_gemProbabilityPrices", _gemProbabilityPrices);
  f.Group("Shop");
  f("_gemCarryWorkerPrices", _gemCarryWorkerPrices);
  f("_mainCustomerSpawnNumPerSec", _mainCustomerSpawnNumPerSec);
}

}  // namespace ml
