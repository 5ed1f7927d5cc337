// What one tween costs in the game, not in a synthetic loop: the bot plays
// whole levels of the shipped content, and the tween phase of every frame is
// clocked and divided by the tweens that phase worked on (advanced by the
// usual update, plus those the timer list carried). The game's own mix
// decides the kinds: pickup spins, light-beam sways, UI fades, sequences.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"
#include "engine/loop/Engine.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace ml {
namespace {

constexpr int WARM_LEVELS = 1;
constexpr int TIMED_LEVELS = 3;

class NullSink final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("moneylane-tween-bench-" + std::to_string(rd()));
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

using Clock = std::chrono::steady_clock;

// What reading the clock twice costs, taken off every clocked phase.
double ClockPairNs() {
  constexpr int PAIRS = 4096;
  const auto start = Clock::now();
  for (int i = 0; i < PAIRS; ++i) benchmark::DoNotOptimize(Clock::now());
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() * 2.0 / PAIRS;
}

// Clocks the tween phase from just before the manager's update to just after
// it, and counts the tweens that update worked on.
class TweenPhaseClock {
 public:
  explicit TweenPhaseClock(Runtime& runtime) : runtime_(runtime), overheadNs_(ClockPairNs()) {
    Engine& engine = runtime.GetEngine();
    before_ = engine.AddSystem(
        FramePhase::Tweens, [this] { Before(); }, -1);
    after_ = engine.AddSystem(
        FramePhase::Tweens, [this] { After(); }, 1);
  }
  ~TweenPhaseClock() {
    runtime_.GetEngine().RemoveSystem(before_);
    runtime_.GetEngine().RemoveSystem(after_);
  }
  TweenPhaseClock(const TweenPhaseClock&) = delete;
  TweenPhaseClock& operator=(const TweenPhaseClock&) = delete;

  void Report(benchmark::State& state) {
    double ns = 0, advanced = 0, timed = 0;
    for (const Frame& f : frames_) {
      ns += f.ns;
      advanced += f.advanced;
      timed += f.timed;
    }
    const double n = frames_.empty() ? 1.0 : static_cast<double>(frames_.size());
    state.counters["nsPerActiveTween"] = advanced + timed > 0 ? ns / (advanced + timed) : 0;
    state.counters["nsPerAdvancedTween"] = advanced > 0 ? ns / advanced : 0;
    state.counters["tweenUsPerFrame"] = ns / n / 1e3;
    state.counters["advancedPerFrame"] = advanced / n;
    state.counters["timedPerFrame"] = timed / n;
    // The middle frame's figure: a frame the machine took the core away
    // from weighs no more than any other.
    std::vector<double> perTween;
    perTween.reserve(frames_.size());
    for (const Frame& f : frames_)
      if (f.advanced + f.timed > 0) perTween.push_back(f.ns / (f.advanced + f.timed));
    if (!perTween.empty()) {
      auto mid = perTween.begin() + static_cast<std::ptrdiff_t>(perTween.size() / 2);
      std::nth_element(perTween.begin(), mid, perTween.end());
      state.counters["nsPerActiveTweenMedianFrame"] = *mid;
    }
  }

 private:
  struct Frame {
    double ns;
    uint32_t advanced;
    uint32_t timed;
  };

  void Before() {
    // The timers an update runs are those listed when it starts.
    timedAtStart_ = runtime_.Tweens().TimedCount();
    start_ = Clock::now();
  }
  void After() {
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start_).count() - overheadNs_;
    frames_.push_back({std::max(0.0, ns), static_cast<uint32_t>(runtime_.Tweens().AdvancedLastUpdate()),
                       static_cast<uint32_t>(timedAtStart_)});
  }

  Runtime& runtime_;
  double overheadNs_;
  Engine::SystemId before_ = 0, after_ = 0;
  Clock::time_point start_;
  size_t timedAtStart_ = 0;
  std::vector<Frame> frames_;
};

// Three levels of seed 1 after a warm one; nsPerActiveTween is the issue's
// figure (the tween phase's time over the tweens it advanced or timed).
void BM_GameTweens(benchmark::State& state) {
  ScratchDir data;
  NullSink sink;
  std::ostream null(&sink);
  SimOptions options;
  options.seed = 1;
  options.dataDir = data.path;
  SimRunner runner(options, null, null);
  if (!runner.Boot() || !runner.PlayLevels(WARM_LEVELS)) {
    state.SkipWithError("the game did not boot or play its first level");
    return;
  }
  TweenPhaseClock clock(*runner.GetRuntime());
  for (auto _ : state) {
    if (!runner.PlayLevels(TIMED_LEVELS)) {
      state.SkipWithError("a level did not finish");
      return;
    }
  }
  clock.Report(state);
}
BENCHMARK(BM_GameTweens)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ml
