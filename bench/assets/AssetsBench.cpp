// Content loading costs: every configuration asset of the shipped content,
// instantiating a 200-object template, and reading and cloning the largest
// shipped template (a scenery of about 800 objects).
#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"
#include "game/config/GameSetting.h"

namespace ml {
namespace {

// A fresh database each time, so every record is read from its file.
void BM_LoadEveryConfigAsset(benchmark::State& state) {
  Runtime runtime;
  for (auto _ : state) {
    Assets assets(runtime.GetPlatform().AssetDir());
    const bool ok = GameSetting::LoadSettings();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("the shipped configuration does not load");
    GameSetting::Unload();
  }
}
BENCHMARK(BM_LoadEveryConfigAsset)->Unit(benchmark::kMillisecond);

// 1 root, 9 groups of 1 + 21 children: 200 objects, each with a renderer
// and a collider, like a course chip full of money piles.
SceneObject* BuildTemplate(World& world) {
  auto material = Material::Create("Pile", Color::Green());
  SceneObject* root = world.CreateTemplateObject("Chip");
  int made = 1;
  for (int g = 0; made < 200; ++g) {
    SceneObject* group = world.CreateTemplateObject("Group" + std::to_string(g), &root->GetTransform());
    ++made;
    for (int i = 0; i < 21 && made < 200; ++i, ++made) {
      SceneObject* pile = world.CreateTemplateObject("Pile" + std::to_string(i), &group->GetTransform());
      pile->GetTransform().SetLocalPosition({static_cast<float>(i % 3), 0, static_cast<float>(i)});
      pile->AddComponent<MeshRenderer>("rounded_slab", material);
      pile->AddComponent<BoxCollider>();
    }
  }
  return root;
}

void BM_Instantiate200Objects(benchmark::State& state) {
  Runtime runtime;
  RegisterEngineComponents();
  Prefab chip = Prefab::FromTemplate(BuildTemplate(runtime.GetWorld()));
  for (auto _ : state) {
    SceneObject* copy = Instantiate(chip);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    runtime.GetWorld().DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.counters["objects"] = 200;
}
BENCHMARK(BM_Instantiate200Objects)->Unit(benchmark::kMicrosecond);

constexpr const char* SCENERY = "scenery/Scenery_Yellow";

// From the file to the dormant tree, on a fresh database each time (its
// materials are read again too), as on the first level of a run.
void BM_LoadSceneryTemplate(benchmark::State& state) {
  Runtime runtime;
  RegisterGameContent();
  for (auto _ : state) {
    Assets assets(runtime.GetPlatform().AssetDir());
    SceneObject* root = assets.FindPrefab(SCENERY).Root();
    if (!root || assets.Issues().HasErrors()) {
      state.SkipWithError("the scenery template does not load cleanly");
      return;
    }
    state.PauseTiming();
    runtime.GetWorld().DestroyImmediate(root);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadSceneryTemplate)->Unit(benchmark::kMillisecond);

// What every level load does four times over: a live copy of the scenery.
void BM_InstantiateScenery(benchmark::State& state) {
  Runtime runtime;
  RegisterGameContent();
  Prefab scenery = runtime.GetAssets().FindPrefab(SCENERY);
  if (!scenery.Root()) {
    state.SkipWithError("the scenery template does not load");
    return;
  }
  for (auto _ : state) {
    SceneObject* copy = Instantiate(scenery);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    runtime.GetWorld().DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateScenery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
