#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace ml {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Reports the cost of one tween for one frame.
void ReportPerTween(benchmark::State& state, int64_t tweens) {
  state.SetItemsProcessed(state.iterations() * tweens);
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations() * tweens),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Endless float tweens on plain values, the cheapest kind.
void BM_FloatTweens(benchmark::State& state) {
  Engine engine;
  TweenManager manager;
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(n);
  for (int i = 0; i < n; ++i) {
    float* v = &values[i];
    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) {
    manager.Update(FRAME, FRAME);
    benchmark::DoNotOptimize(values.data());
  }
  ReportPerTween(state, n);
}
BENCHMARK(BM_FloatTweens)->Arg(1000)->Arg(10000);

// Endless position tweens on scene objects: target check, Vec3 and the
// transform's own bookkeeping.
void BM_TransformMoveTweens(benchmark::State& state) {
  Engine engine;
  TweenManager manager;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    SceneObject* o = SceneObject::Create("mover");
    TransformTweens::LocalMove(o->GetTransform(), {1.0f, 2.0f, 3.0f}, 1.0f + 0.001f * i)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) manager.Update(FRAME, FRAME);
  ReportPerTween(state, n);
}
BENCHMARK(BM_TransformMoveTweens)->Arg(10000);

// Endless spins (Euler, beyond 360) as the course's pickups use them.
void BM_SpinTweens(benchmark::State& state) {
  Engine engine;
  TweenManager manager;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    SceneObject* o = SceneObject::Create("coin");
    TransformTweens::LocalRotate(o->GetTransform(), {0, 360, 0}, 2.5f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
  }
  for (auto _ : state) manager.Update(FRAME, FRAME);
  ReportPerTween(state, n);
}
BENCHMARK(BM_SpinTweens)->Arg(10000);

// Short-lived tweens created and finished every frame (pool reuse).
void BM_CreateAndFinish(benchmark::State& state) {
  Engine engine;
  TweenManager manager;
  const int n = static_cast<int>(state.range(0));
  float value = 0.0f;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) Tweens::To([&] { return value; }, [&](float x) { value = x; }, 1.0f, 0.0f);
    manager.Update(FRAME, FRAME);
  }
  ReportPerTween(state, n);
}
BENCHMARK(BM_CreateAndFinish)->Arg(1000);

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
