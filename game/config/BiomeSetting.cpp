#include "game/config/BiomeSetting.h"

#include "engine/assets/Resources.h"

namespace ml {

std::shared_ptr<const BiomeSetting> BiomeSetting::Load() { return Resources::Load<BiomeSetting>(RESOURCE_NAME); }

const BiomeInfo& BiomeSetting::GetInfo(ml::Biome targetBiome) const {
  // An empty catalogue is a content fault the validator reports; a plain
  // entry keeps the game running meanwhile.
  static const BiomeInfo NONE;
  if (_biomes.empty()) return NONE;
  for (const BiomeInfo& info : _biomes) {
    if (info.Biome() == targetBiome) return info;
  }
  return _biomes.front();
}

void BiomeSetting::Fields(FieldVisitor& f) {
  f("_fixedBiome", _fixedBiome);
  f("_biomeChangeInterval", _biomeChangeInterval);
  f("_biomeOrder", _biomeOrder);
  f("_biomes", _biomes);
}

}  // namespace ml
