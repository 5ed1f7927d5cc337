// The simulator on the real game: one whole level played by the bot, the
// main scene loaded with its course, and the simulator's peak memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ostream>
#include <streambuf>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/sim/SimRunner.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "game/core/flow/GameManager.h"

namespace ml {
namespace {

// Swallows the simulator's lines.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// No data folder given: the simulator plays on a scratch folder of its own,
// removed at the end, as a plain run does (its saves need not wait for the
// disk).
SimOptions BenchOptions() {
  SimOptions o;
  o.seed = 1;
  return o;
}

// A booted simulator on a fresh data folder whose lines go nowhere.
struct BootedSim {
  NullBuffer sink;
  std::ostream null{&sink};
  SimRunner runner{BenchOptions(), null, null};
  bool booted = runner.Boot();
};

// Peak resident memory of a simulator process playing three levels, made
// before the other benchmarks so nothing of theirs is in the child.
void BM_SimulatorPeakMemory(benchmark::State& state) {
  long maxRssKb = 0;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) {
      NullBuffer sink;
      std::ostream null(&sink);
      SimOptions o = BenchOptions();
      o.levels = 3;
      int code = 0;
      {
        SimRunner runner(o, null, null);
        code = runner.Run();
      }
      _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the simulator did not play its levels");
      return;
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    maxRssKb = usage.ru_maxrss;
  }
  state.counters["maxRssMB"] = static_cast<double>(maxRssKb) / 1024.0;
}
BENCHMARK(BM_SimulatorPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// One level from the scene load to the next-level press, as fast as the
// machine goes; levels follow each other on one save as in a long run. The
// first level of a process also reads every template from disk: it is timed
// apart (coldFirstLevelMs) and the timed levels are the ones after it.
void BM_WholeLevel(benchmark::State& state) {
  BootedSim sim;
  if (!sim.booted) {
    state.SkipWithError("the game did not boot");
    return;
  }
  SimRunner& runner = sim.runner;
  const auto coldStart = std::chrono::steady_clock::now();
  if (!runner.PlayLevels(1)) {
    state.SkipWithError("the first level did not finish");
    return;
  }
  const std::chrono::duration<double, std::milli> cold = std::chrono::steady_clock::now() - coldStart;
  const size_t warmLevels = runner.Levels().size();
  double gameSeconds = 0;
  for (auto _ : state) {
    if (!runner.PlayLevels(1)) {
      state.SkipWithError("a level did not finish");
      return;
    }
    gameSeconds += runner.Levels().back().seconds;
  }
  const double levels = static_cast<double>(runner.Levels().size() - warmLevels);
  state.counters["gameSecondsPerLevel"] = gameSeconds / levels;
  state.counters["coldFirstLevelMs"] = cold.count();
  // Game seconds per second of this machine: how much faster than real time.
  state.counters["timesRealTime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(20);

// Loading the main scene and its first frame, in which the level flow
// builds the course and the player spawns.
void BM_LoadMainSceneWithCourse(benchmark::State& state) {
  BootedSim sim;
  if (!sim.booted) {
    state.SkipWithError("the game did not boot");
    return;
  }
  SimRunner& runner = sim.runner;
  Runtime& runtime = *runner.GetRuntime();
  runtime.RunFrames(5);  // the launch scene hands over to the first level
  World& world = runtime.GetWorld();
  const std::string main = GameManager::MainSceneName();
  for (auto _ : state) {
    world.LoadScene(main);
    world.ProcessPendingSceneLoad();
    runtime.Frame(SimRunner::FRAME_SECONDS);
    if (!GameManager::PlayerSpawned) {
      state.SkipWithError("the course was not built in the first frame");
      return;
    }
  }
}
BENCHMARK(BM_LoadMainSceneWithCourse)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
