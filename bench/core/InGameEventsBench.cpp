// Cost of one event-bus dispatch, reported per listener call.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/InGameEvents.h"

namespace ml {
namespace {

class CountingListener : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  int calls = 0;
  // Adds only the lowest bit of the event value: almost no work, so the dispatch dominates, yet
  // the result still depends on the argument.
  void OnTriggerEvent(GameEventType e) override { calls += static_cast<int>(e) & 1; }
};

void BM_DispatchPerListener(benchmark::State& state) {
  HeadlessPlatform platform;
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::vector<CountingListener*> listeners;
  for (int i = 0; i < n; ++i) {
    auto* l = SceneObject::Create("listener")->AddComponent<CountingListener>();
    InGameEvents::Subscribe(l);
    listeners.push_back(l);
  }
  for (auto _ : state) {
    InGameEvents::Trigger(GameEventType::PlayerSpawned);
    // Makes the compiler treat the listeners' counters as read, so their updates cannot be dropped
    // or merged across iterations.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
  // The rate is calls per second, and inverting it gives seconds per call: 1,000 iterations over
  // 32 listeners in 64 us come to 2e-9, which the console prints as 2n.
  state.counters["ns_per_listener_call"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Unsubscribes while the listeners still exist, so no later run dispatches to them.
  for (auto* l : listeners) InGameEvents::Dispose(l);
}
BENCHMARK(BM_DispatchPerListener)->Arg(8)->Arg(32)->Arg(256);

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
