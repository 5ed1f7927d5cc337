// Building a level's course from the shipped templates: start area, 12
// course chips and a shop area, instantiated, wired and awoken in one call,
// as the level flow does when the main scene starts.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/stage/StageChip.h"
#include "game/stage/StageGenerator.h"

namespace ml {
namespace {

constexpr int COURSE_CHIPS = 12;
// Fixed, so runs pick the same chips and their figures compare.
constexpr uint32_t COURSE_SEED = 12;

size_t DestroyCourse(World& world) {
  const auto pieces = SceneObject::FindObjectsOfType<StageChip>();
  for (StageChip* c : pieces) world.DestroyImmediate(&c->GetSceneObject());
  return pieces.size();
}

void BM_BuildCourseOf12Chips(benchmark::State& state) {
  Runtime runtime;
  // Colliders and animated parts join their systems when awoken; use the
  // runtime's systems when it has them.
  std::optional<PhysicsWorld> physics;
  if (!PhysicsWorld::CurrentOrNull()) physics.emplace();
  std::optional<AnimationSystem> animation;
  if (!AnimationSystem::CurrentOrNull()) animation.emplace();

  RegisterGameContent();
  Assets assets(runtime.GetPlatform().AssetDir());
  if (!GameSetting::LoadSettings()) {
    state.SkipWithError("the shipped configuration does not load");
    return;
  }
  SceneObject::Create("Save")->AddComponent<SaveDataManager>();
  auto* generator = SceneObject::Create("Stage")->AddComponent<StageGenerator>();
  generator->SetChipIterationNum(COURSE_CHIPS);

  Random::InitState(COURSE_SEED);
  // Templates are read from their files once, on first use, like in the game.
  generator->GenerateRandom();
  const size_t pieces = DestroyCourse(runtime.GetWorld());
  size_t objects = 0;
  for (auto _ : state) {
    generator->GenerateRandom();
    state.PauseTiming();
    objects = 0;
    for (StageChip* c : SceneObject::FindObjectsOfType<StageChip>())
      c->GetSceneObject().Walk([&](SceneObject&) { return ++objects, true; });
    DestroyCourse(runtime.GetWorld());
    state.ResumeTiming();
  }
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["objects"] = static_cast<double>(objects);
  runtime.GetWorld().Clear();
  GameSetting::Unload();
}
BENCHMARK(BM_BuildCourseOf12Chips)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
