/*
 * Saves and restores what a level takes from outside itself. Capture gathers the screen, clock,
 * generator state, biome and save record into a ReplayStart; Apply puts the clock, generator,
 * biome and record back, while screen, seed and creative flag are left to the caller. Both pass
 * the save record through VisitRecord, so it is written and read with the same fields.
 */
#include "app/replay/ReplayAnchor.h"

#include <nlohmann/json.hpp>

#include "engine/loop/Random.h"
#include "engine/platform/BoundedJson.h"
#include "engine/runtime/Runtime.h"
#include "game/config/SaveDataManager.h"
#include "game/stage/BiomeGenerator.h"

namespace ml {
namespace {

using Json = SavePropertyVisitor::Json;

// The stored properties and the two that live only as long as the process
// (the shop floor and what was bought on it).
void VisitRecord(SavePropertyVisitor& p, SaveData& data) {
  // A field added here is both captured and restored; one left out would keep its default after
  // Apply.
  data.SaveProperties(p);
  p("CurrentShopIndex", data.CurrentShopIndex);
  p("BoughtItemKeys", data.BoughtItemKeys);
}

}  // namespace

ReplayStart ReplayAnchor::Capture(Runtime& runtime, uint32_t seed, bool creative) {
  ReplayStart s;
  s.seed = seed;
  s.creative = creative;
  const Platform& platform = runtime.GetPlatform();
  s.screen = platform.ScreenSize();
  s.safeArea = platform.SafeArea();
  s.clock = runtime.GetEngine().Clock();
  s.random = Random::GetState();
  // With no current biome the field keeps its default of -1, which Apply turns back into none.
  if (const BiomeInfo* biome = BiomeGenerator::CurrentBiome()) s.biome = static_cast<int32_t>(biome->Biome());
  if (SaveDataManager* save = SaveDataManager::Instance()) {
    Json object = Json::object();
    // The visitor takes a record it may change, so it works on a copy and the live one stays
    // untouched.
    SaveData copy = save->Data();
    SavePropertyVisitor writer(SavePropertyVisitor::Mode::Write, object);
    VisitRecord(writer, copy);
    s.saveRecord = object.dump();
  }
  return s;
}

bool ReplayAnchor::Apply(Runtime& runtime, const ReplayStart& start, std::string* error) {
  SaveDataManager* save = SaveDataManager::Instance();
  if (!save) {
    if (error) *error = "the game has no save manager to take the recorded save record";
    return false;
  }
  Json object;
  std::string why;
  if (!ParseBoundedJson(start.saveRecord, object, why) || !object.is_object()) {
    if (error) *error = "the recorded save record is not a JSON object" + (why.empty() ? "" : ": " + why);
    return false;
  }
  // The record is read into a local first. The live game changes only after the last check has
  // passed, so a refusal leaves it as it was.
  SaveData data;
  std::vector<std::string> unusable;
  SavePropertyVisitor reader(SavePropertyVisitor::Mode::Read, object, &unusable);
  VisitRecord(reader, data);
  if (!unusable.empty()) {
    // Names the first unusable property and leaves out any others.
    if (error) *error = "the recorded save record has an unusable " + unusable.front();
    return false;
  }
  save->Data() = std::move(data);
  runtime.GetEngine().SetClock(start.clock);
  Random::SetState(start.random);
  if (start.biome < 0)
    BiomeGenerator::RestoreCurrentBiome(std::nullopt);
  else
    BiomeGenerator::RestoreCurrentBiome(BiomeGenerator::GetBiomeInfo(static_cast<Biome>(start.biome)));
  return true;
}

}  // namespace ml
