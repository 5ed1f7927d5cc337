// How a frame's cost grows with the course: whole levels played by the bot
// on the shipped content and on variants of it whose courses hold two and
// four times the chips. A frame should cost what is near the camera, so
// perFrameUs should barely move from 1x to 4x.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>

#include "app/sim/SimRunner.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace ml {
namespace {

constexpr int WARM_LEVELS = 1;
constexpr int TIMED_LEVELS = 3;
constexpr const char* CHIP_COUNT_FIELD = "_chipIterationNum";

// This thread's CPU time: on a shared machine the wall clock also counts
// the time other processes held the core.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

std::filesystem::path FreshTempPath(const std::string& stem) {
  std::random_device rd;
  return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(rd()));
}

// Multiplies every course's chip count in a scene document.
int ScaleChipCounts(nlohmann::json& node, int factor) {
  int scaled = 0;
  if (node.is_object()) {
    for (auto& [key, value] : node.items()) {
      if (key == CHIP_COUNT_FIELD && value.is_number_integer()) {
        value = value.get<int>() * factor;
        ++scaled;
      } else {
        scaled += ScaleChipCounts(value, factor);
      }
    }
  } else if (node.is_array()) {
    for (auto& item : node) scaled += ScaleChipCounts(item, factor);
  }
  return scaled;
}

// A copy of the game's content whose main scenes build `factor` times the
// course; removed with the object. Factor 1 is the shipped folder itself.
struct ScaledContent {
  std::filesystem::path root;
  std::filesystem::path assets;
  bool ok = true;

  explicit ScaledContent(int factor) {
    const std::filesystem::path shipped = std::filesystem::path(MONEYLANE_SOURCE_DIR) / "assets";
    if (factor == 1) {
      assets = shipped;
      return;
    }
    root = FreshTempPath("moneylane-course-scale");
    assets = root / "assets";
    std::filesystem::create_directories(root);
    std::filesystem::copy(shipped, assets, std::filesystem::copy_options::recursive);
    int scaled = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes")) {
      if (entry.path().extension() != ".json") continue;
      nlohmann::json doc = nlohmann::json::parse(std::ifstream(entry.path()));
      const int n = ScaleChipCounts(doc, factor);
      if (n == 0) continue;
      scaled += n;
      std::ofstream(entry.path()) << doc.dump(1);
    }
    ok = scaled > 0;
  }
  ~ScaledContent() {
    std::error_code ec;
    if (!root.empty()) std::filesystem::remove_all(root, ec);
  }
};

// Counts, over the frames it sees, the work the engine's systems did.
class WorkCounter {
 public:
  explicit WorkCounter(Runtime& runtime) : runtime_(runtime) {
    id_ = runtime.GetEngine().AddSystem(FramePhase::Render, [this] { Sample(); });
  }
  ~WorkCounter() { runtime_.GetEngine().RemoveSystem(id_); }
  WorkCounter(const WorkCounter&) = delete;
  WorkCounter& operator=(const WorkCounter&) = delete;

  void Report(benchmark::State& state) const {
    const double n = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    state.counters["tweensPerFrame"] = static_cast<double>(tweens_) / n;
    state.counters["animatorsPerFrame"] = static_cast<double>(animators_) / n;
    state.counters["particleSystemsPerFrame"] = static_cast<double>(particles_) / n;
    // Far tweens that cost no update of their own: endless ones set aside
    // and muted ones on the timer list.
    state.counters["tweensSleepingPerFrame"] = static_cast<double>(sleeping_) / n;
    state.counters["tweensTimedPerFrame"] = static_cast<double>(timed_) / n;
    state.counters["routinesAskedPerFrame"] = static_cast<double>(routines_) / n;
  }

 private:
  void Sample() {
    ++frames_;
    tweens_ += runtime_.Tweens().AdvancedLastUpdate();
    animators_ += runtime_.Animation().AnimatorsUpdatedLastFrame();
    particles_ += runtime_.Animation().ParticleSystemsSteppedLastFrame();
    sleeping_ += runtime_.Tweens().SleepingCount();
    timed_ += runtime_.Tweens().TimedCount();
    routines_ += runtime_.GetEngine().GetWorld().Routines().AskedLastStep();
  }

  Runtime& runtime_;
  Engine::SystemId id_ = 0;
  uint64_t frames_ = 0, tweens_ = 0, animators_ = 0, particles_ = 0, sleeping_ = 0, timed_ = 0, routines_ = 0;
};

// Whole levels on a course `factor` times the shipped one: the CPU time per
// frame (perFrameUs; perFrameWallUs by the wall clock) and per level, and per frame the tweens advanced,
// animators updated and particle systems stepped (counted on a level of its
// own after the timed ones, so counting costs the timed frames nothing).
void CourseScale(benchmark::State& state, int factor) {
  ScaledContent content(factor);
  if (!content.ok) {
    state.SkipWithError("no course chip count found in the scenes");
    return;
  }
  NullBuffer sink;
  std::ostream null(&sink);
  SimOptions options;
  options.seed = 1;
  // A scratch data folder of the simulator's own, as a plain run plays on.
  options.assetDir = content.assets;
  options.maxSecondsPerLevel = 300.f * static_cast<float>(factor);
  double seconds = 0, cpuSeconds = 0;
  uint64_t frames = 0;
  int levels = 0;
  {
    SimRunner runner(options, null, null);
    if (!runner.Boot() || !runner.PlayLevels(WARM_LEVELS)) {
      state.SkipWithError("the game did not boot or play its first level");
      return;
    }
    for (auto _ : state) {
      const uint64_t firstFrame = Time::FrameCount();
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadCpuSeconds();
      if (!runner.PlayLevels(TIMED_LEVELS)) {
        state.SkipWithError("a level did not finish");
        return;
      }
      cpuSeconds += ThreadCpuSeconds() - cpuStart;
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      frames += Time::FrameCount() - firstFrame;
      levels += TIMED_LEVELS;
    }
    WorkCounter counter(*runner.GetRuntime());
    if (!runner.PlayLevels(1)) {
      state.SkipWithError("the counted level did not finish");
      return;
    }
    counter.Report(state);
  }
  const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
  state.counters["perFrameUs"] = cpuSeconds * 1e6 / n;
  state.counters["perFrameWallUs"] = seconds * 1e6 / n;
  state.counters["perLevelMs"] = levels > 0 ? cpuSeconds * 1e3 / levels : 0;
  state.counters["framesPerLevel"] = levels > 0 ? static_cast<double>(frames) / levels : 0;
}

void BM_CourseScale1x(benchmark::State& state) { CourseScale(state, 1); }
void BM_CourseScale2x(benchmark::State& state) { CourseScale(state, 2); }
void BM_CourseScale4x(benchmark::State& state) { CourseScale(state, 4); }
BENCHMARK(BM_CourseScale1x)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CourseScale2x)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CourseScale4x)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace ml
