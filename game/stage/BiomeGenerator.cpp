/*
 * Looks up a catalogue entry, keeps a copy as the static current biome, and pushes it out to the
 * render settings, the scenery and the listeners of BiomeChanged. ApplyBiome is the one path for
 * that, used by Awake for the starting biome and by StageLoaded for the level's own. The lookups
 * hand out references and fall back to a shared blank entry when no catalogue is loaded.
 */
#include "game/stage/BiomeGenerator.h"

#include "engine/core/SceneObject.h"
#include "engine/loop/Random.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/RenderSettings.h"
#include "game/config/GameSetting.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"

namespace ml {
namespace {

// A blank entry keeps the level running when the catalogue is missing or
// empty; the content check reports that case.
const BiomeInfo& BlankBiome() {
  static const BiomeInfo BLANK;
  return BLANK;
}

// The returned pointer owns nothing and may be null, so callers test it. The error is logged again
// at every lookup made while no setting is loaded.
const BiomeSetting* Catalogue() {
  const auto& setting = GameSetting::Biome();
  if (!setting) Logger::Error("BiomeGenerator: no biome setting is loaded");
  return setting.get();
}

}  // namespace

void BiomeGenerator::Fields(FieldVisitor& f) {
  f("_environments", _environments);
  f("_fogEnabled", _fogEnabled);
  f("_fogStartDistance", _fogStartDistance);
  f("_fogEndDistance", _fogEndDistance);
}

const BiomeInfo& BiomeGenerator::GetBiomeInfo(Biome biome) {
  const BiomeSetting* catalogue = Catalogue();
  return catalogue ? catalogue->GetInfo(biome) : BlankBiome();
}

const BiomeInfo& BiomeGenerator::GetRandomBiomeInfo() {
  const BiomeSetting* catalogue = Catalogue();
  // The empty case must be caught before the draw, as there would be no element to index. The draw
  // relies on Range leaving out its upper end: 3 entries give indexes 0 to 2.
  if (!catalogue || catalogue->Biomes().empty()) return BlankBiome();
  const auto& biomes = catalogue->Biomes();
  return biomes[static_cast<size_t>(Random::Range(0, static_cast<int>(biomes.size())))];
}

const BiomeInfo& BiomeGenerator::GetBiomeInfo(int32_t clearCount) {
  const BiomeSetting* catalogue = Catalogue();
  if (!catalogue) return BlankBiome();
  const auto& order = catalogue->BiomeOrder();
  if (order.empty()) return catalogue->GetInfo(Biome::YellowGround);
  // An interval below 1 would divide by zero: every level moves on then.
  const int64_t interval = catalogue->BiomeChangeInterval() < 1 ? 1 : catalogue->BiomeChangeInterval();
  const int64_t count = static_cast<int64_t>(order.size());
  // With an interval of 3 and 4 biomes in the order, 14 clears give 14 / 3 = 4, and 4 mod 4 is
  // slot 0. Adding count before the second modulo keeps negative input in range: -4 / 3 is -1,
  // which becomes slot 3.
  const int64_t slot = ((clearCount / interval) % count + count) % count;
  return catalogue->GetInfo(order[static_cast<size_t>(slot)]);
}

void BiomeGenerator::SetCurrentBiomeFog(const BiomeInfo& info) { RenderSettings::SetFogColor(info.FogColor()); }

void BiomeGenerator::SetCurrentBiomeSky(const BiomeInfo& info) { RenderSettings::SetSkybox(info.SkyBoxMat()); }

void BiomeGenerator::SetCurrentBiomeEnvironment(const BiomeInfo& info) {
  Transform* environments = _environments.Get();
  if (!environments) return;
  // The enum value is used directly as the child index, so the children must stay in Biome order.
  // A value past the last child turns every set off.
  const int active = static_cast<int>(info.Biome());
  for (int i = 0; i < environments->ChildCount(); ++i)
    environments->GetChild(i)->GetSceneObject().SetActive(i == active);
}

void BiomeGenerator::Awake() {
  InGameEvents::Subscribe(this);
  ApplyFogDistances();
  ApplyBiome(GetBiomeInfo(Biome::YellowGround));
}

void BiomeGenerator::OnDestroy() { InGameEvents::Dispose(this); }

void BiomeGenerator::OnTriggerEvent(GameEventType eventType) {
  if (eventType != GameEventType::StageLoaded) return;
  const auto general = GameSetting::General();
  if (general && general->UseFixedEnv()) {
    ApplyBiome(GetBiomeInfo(general->FixedEnv()));
  } else {
    ApplyBiome(GetRandomBiomeInfo());
  }
}

void BiomeGenerator::ApplyBiome(const BiomeInfo& info) {
  // A copy: the catalogue entry may go with its registry, the current biome
  // outlives scene loads.
  currentBiome_ = info;
  SetCurrentBiomeFog(info);
  SetCurrentBiomeSky(info);
  SetCurrentBiomeEnvironment(info);
  // Sent last because GroundChip reads CurrentBiome when it hears this; sent before the copy, it
  // would paint the previous biome.
  InGameEvents::Trigger(GameEventType::BiomeChanged);
}

void BiomeGenerator::ApplyFogDistances() const {
  RenderSettings::SetFog(_fogEnabled);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogStartDistance(_fogStartDistance);
  RenderSettings::SetFogEndDistance(_fogEndDistance);
}

}  // namespace ml
