#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/loop/FrameTiming.h"

namespace ml {

// Places in the frame where engine systems (input, physics, tweens,
// animators, UI, rendering) plug in. One frame runs, in order:
//   Input → [fixed steps: FixedUpdate, Physics] → Start → Update → routines →
//   Tweens → Animators → LateUpdate → UILayout → Render → destruction →
//   pending scene load.
enum class FramePhase { Input, Physics, Tweens, Animators, UILayout, Render, COUNT };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Instance();
  static Engine* CurrentOrNull();

  World& GetWorld() { return world_; }

  using SystemId = uint32_t;
  // Systems of one phase run by ascending order, then by registration.
  SystemId AddSystem(FramePhase phase, std::function<void()> fn, int order = 0);
  void RemoveSystem(SystemId id);

  // Runs once before the first scene loads (configuration loading).
  void AddBeforeFirstSceneHook(std::function<void()> hook);
  // Runs the before-first-scene hooks and loads `firstScene` at once. A hook
  // that asks the application to quit stops start-up: no scene is loaded
  // and Boot returns false.
  bool Boot(std::string_view firstScene);

  // One frame of `realDeltaSeconds` of wall-clock time.
  void Frame(float realDeltaSeconds);
  // Convenience for tests and the headless backend: n frames of 1/60 s.
  void RunFrames(int n, float frameSeconds = 1.f / 60.f);

  // With measuring on, each frame's sections are timed (CPU time of this
  // thread); off (the default) a frame reads no clock.
  void SetMeasuring(bool on) { measuring_ = on; }
  bool IsMeasuring() const { return measuring_; }
  const FrameTiming& LastFrameTiming() const { return timing_; }
  // Where the game clock stands: the time counters and the fixed-step
  // accumulator's leftover. A replay that starts mid-session puts the clock
  // back to where the recording was, so fixed steps fall on the same frames.
  struct ClockState {
    double accumulator = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    uint64_t frameCount = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
  };
  ClockState Clock() const;
  void SetClock(const ClockState& clock);

  // Application focus changes and shutdown.
  void SetApplicationPaused(bool paused);
  void Shutdown();

 private:
  void RunPhase(FramePhase phase);
  // Closes the section under way (when measuring) and starts the next.
  void Lap(FrameSection finished);
  struct System {
    SystemId id;
    int order;
    std::function<void()> fn;
  };
  World world_;
  std::vector<System> systems_[static_cast<int>(FramePhase::COUNT)];
  // The ids a phase walks, reused every frame; a nested walk appends its own
  // behind and drops them when done.
  std::vector<SystemId> phaseIds_;
  std::vector<std::function<void()>> beforeFirstScene_;
  SystemId lastSystem_ = 0;
  double accumulator_ = 0;
  bool booted_ = false;
  bool measuring_ = false;
  FrameTiming timing_;
  double lapStart_ = 0;
  bool shutDown_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace ml
