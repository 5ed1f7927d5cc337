/*
 * Times layout and a raycast on a playing window that is instantiated from its prefab inside a
 * full Runtime. The constructor of BusyPlayingWindow prepares everything once: component
 * registration, save data, canvas root, window, one frame, then the texts. The benchmark only
 * shifts transforms, lays out and casts.
 */
#include <benchmark/benchmark.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/config/SaveDataManager.h"
#include "game/ui/windows/GameUiComponents.h"
#include "game/ui/windows/PlayingWindow.h"

namespace ml {
namespace {

// The content's playing window, shown, with 50 floating money texts over
// the course, as in a busy stretch of a run.
struct BusyPlayingWindow {
  Runtime runtime;
  PlayingWindow* window = nullptr;

  BusyPlayingWindow() {
    // Comes before the prefab is instantiated, because the result must carry the PlayingWindow
    // component looked up below.
    RegisterGameUiComponents();
    SceneObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
    SceneObject* root = SceneObject::Create("UI");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    SceneObject* o = Instantiate(runtime.GetAssets().FindPrefab("ui/PlayingWindow"), &root->GetTransform());
    window = o->GetComponent<PlayingWindow>();
    runtime.RunFrames(1);
    // Each round shows one loss and one gain, so 25 rounds make the 50 texts.
    for (int i = 0; i < 25; ++i) {
      window->ShowLostMoneyText(-10 * i, {float(i % 7) - 3.f, 1.f, float(i)});
      window->ShowScoreText(10 * i, {float(i % 5) - 2.f, 1.5f, float(i)});
    }
    runtime.Ui().Update();
  }
};

void BM_PlayingWindowLayoutAndRaycast(benchmark::State& state) {
  BusyPlayingWindow w;
  EventSystem& events = w.runtime.Ui().Events();
  std::vector<UiRaycastHit> hits;
  float t = 0;
  for (auto _ : state) {
    // The texts move every frame, as their rise and fall tweens do.
    t += 1.f;
    // Shifts every grandchild of the window; odd and even ones move half a unit in opposite
    // directions.
    for (int i = 0; i < w.window->GetTransform().ChildCount(); ++i) {
      Transform* safe = w.window->GetTransform().GetChild(i);
      for (int k = 0; k < safe->ChildCount(); ++k) {
        Transform* text = safe->GetChild(k);
        Vec3 p = text->LocalPosition();
        p.y += (k % 2 ? 0.5f : -0.5f);
        text->SetLocalPosition(p);
      }
    }
    w.runtime.Ui().Layout();
    // Clearing keeps the vector's capacity, so later casts can reuse its memory.
    hits.clear();
    // The pointer's x runs from 540 to 739 and starts over.
    events.RaycastAll({540.f + float(int(t) % 200), 960.f}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_PlayingWindowLayoutAndRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
