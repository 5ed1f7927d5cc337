#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "game/config/Biome.h"
#include "game/config/BiomeInfo.h"

namespace ml {

// The biome catalogue.
class BiomeSetting {
 public:
  static constexpr std::string_view RESOURCE_NAME = "BiomeSetting";

  static std::shared_ptr<const BiomeSetting> Load();

  ml::Biome FixedBiome() const { return _fixedBiome; }
  int32_t BiomeChangeInterval() const { return _biomeChangeInterval; }
  const std::vector<ml::Biome>& BiomeOrder() const { return _biomeOrder; }
  const std::vector<BiomeInfo>& Biomes() const { return _biomes; }

  // The first entry for `targetBiome`, else the first entry (a blank entry
  // when the catalogue is empty).
  const BiomeInfo& GetInfo(ml::Biome targetBiome) const;

  void Fields(FieldVisitor& f);

 private:
  ml::Biome _fixedBiome = ml::Biome::YellowGround;
  int32_t _biomeChangeInterval = 1;
  std::vector<ml::Biome> _biomeOrder;
  std::vector<BiomeInfo> _biomes;
};

}  // namespace ml
