/*
 * Drives the game frame by frame: it advances the shared Time counters, then calls the world's
 * hooks and the registered systems in a fixed order. Systems sit in one sorted list per phase,
 * which a frame walks through a snapshot of ids. Boot runs the start-up hooks and loads a scene;
 * after that, Frame is called repeatedly until a quit request leads to Shutdown, after which Frame
 * does nothing.
 */
#include "engine/loop/Engine.h"

#include <algorithm>
#include <cassert>
#include <ctime>
#include <string>

#include "engine/core/Time.h"
#include "engine/loop/Application.h"

namespace ml {
namespace {
Engine* g_current = nullptr;

// Counts only time this thread spends on the CPU, so sleeping or waiting adds nothing to a
// section.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

// Engines nest like a stack: each remembers the one it replaced, so they must be destroyed in
// reverse order of creation.
Engine::Engine() : previous_(g_current) {
  g_current = this;
  Time::Reset();
  Application::quitRequested_ = false;
  Application::paused_ = false;
}

Engine::~Engine() { g_current = previous_; }

Engine& Engine::Instance() {
  assert(g_current && "no engine is running");
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

Engine::SystemId Engine::AddSystem(FramePhase phase, std::function<void()> fn, int order) {
  auto& list = systems_[static_cast<int>(phase)];
  System s{++lastSystem_, order, std::move(fn)};
  // upper_bound lands behind equal orders, which keeps registration order: adding order 0 to
  // orders 0, 0, 5 inserts at index 2.
  auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const System& e) { return o < e.order; });
  list.insert(at, std::move(s));
  return lastSystem_;
}

void Engine::RemoveSystem(SystemId id) {
  for (auto& list : systems_) std::erase_if(list, [id](const System& s) { return s.id == id; });
}

void Engine::AddBeforeFirstSceneHook(std::function<void()> hook) { beforeFirstScene_.push_back(std::move(hook)); }

bool Engine::Boot(std::string_view firstScene) {
  // Hooks run on the first call only; a later Boot goes straight to loading its scene.
  if (!booted_) {
    booted_ = true;
    for (auto& hook : beforeFirstScene_) hook();
  }
  if (Application::quitRequested_) return false;
  world_.LoadScene(firstScene);
  world_.ProcessPendingSceneLoad();
  return true;
}

void Engine::RunPhase(FramePhase phase) {
  auto& list = systems_[static_cast<int>(phase)];
  // Systems may add or remove systems; walk a snapshot of the ids. While
  // nothing changed, each is still at its place in the list.
  const size_t base = phaseIds_.size();
  for (const auto& s : list) phaseIds_.push_back(s.id);
  const size_t end = phaseIds_.size();
  for (size_t k = base; k < end; ++k) {
    const SystemId id = phaseIds_[k];
    const size_t at = k - base;
    // If an earlier system was removed, the rest have shifted and the search by id finds them; a
    // removed one is not found and is skipped. Systems added during the walk wait for the next
    // one.
    auto it = at < list.size() && list[at].id == id
                  ? list.begin() + static_cast<std::ptrdiff_t>(at)
                  : std::find_if(list.begin(), list.end(), [id](const System& s) { return s.id == id; });
    if (it != list.end()) {
      // A copy: the system may remove itself while it runs.
      auto fn = it->fn;
      fn();
    }
  }
  phaseIds_.resize(base);
}

void Engine::Lap(FrameSection finished) {
  if (!measuring_) return;
  const double now = ThreadCpuSeconds();
  // Adds up because some sections, such as Update, are closed more than once a frame.
  timing_[finished] += now - lapStart_;
  lapStart_ = now;
}

Engine::ClockState Engine::Clock() const {
  return {accumulator_,      Time::time_,      Time::unscaledTime_,  Time::fixedTime_,
          Time::frameCount_, Time::timeScale_, Time::fixedDeltaTime_};
}

void Engine::SetClock(const ClockState& clock) {
  accumulator_ = clock.accumulator;
  Time::time_ = clock.time;
  Time::unscaledTime_ = clock.unscaledTime;
  Time::fixedTime_ = clock.fixedTime;
  Time::frameCount_ = clock.frameCount;
  Time::timeScale_ = clock.timeScale;
  Time::fixedDeltaTime_ = clock.fixedDeltaTime;
}

void Engine::Frame(float realDeltaSeconds) {
  if (shutDown_) return;
  const float real = std::max(0.f, realDeltaSeconds);
  Time::unscaledDeltaTime_ = real;
  Time::unscaledTime_ += real;
  // The cap applies before scaling, so a long stall limits game time while unscaled time keeps its
  // full length.
  Time::deltaTime_ = std::min(real, Time::MAXIMUM_DELTA_TIME) * Time::timeScale_;
  Time::time_ += Time::deltaTime_;
  ++Time::frameCount_;

  if (measuring_) {
    timing_ = {};
    lapStart_ = ThreadCpuSeconds();
  }
  RunPhase(FramePhase::Input);
  Lap(FrameSection::Input);

  // Starts belong to the update's time, wherever in the frame they run: a
  // level's course comes to life here, not in the physics.
  world_.RunStart();
  Lap(FrameSection::Update);
  accumulator_ += Time::deltaTime_;
  // A tiny tolerance keeps steps from slipping a frame through rounding
  // (three frames of 1/60 s are exactly 2.5 steps, never 2.4999).
  constexpr double EPS = 1e-7;
  // With 0.02 s steps and 1/60 s frames, the first three frames run 0, 1 and 1 steps and leave
  // 0.01 s. The step length must be above zero for this loop to end.
  while (accumulator_ + EPS >= Time::fixedDeltaTime_) {
    accumulator_ -= Time::fixedDeltaTime_;
    Time::inFixedStep_ = true;
    world_.RunFixedUpdate();
    RunPhase(FramePhase::Physics);
    Time::fixedTime_ += Time::fixedDeltaTime_;
    Time::inFixedStep_ = false;
  }
  // The tolerance can let a step run slightly early, leaving a tiny negative remainder.
  if (accumulator_ < 0) accumulator_ = 0;
  Lap(FrameSection::FixedSteps);

  // Catches behaviours that became due during the fixed steps, before their first Update.
  world_.RunStart();
  world_.RunUpdate();
  Lap(FrameSection::Update);
  world_.RunRoutines();
  Lap(FrameSection::Routines);
  RunPhase(FramePhase::Tweens);
  Lap(FrameSection::Tweens);
  RunPhase(FramePhase::Animators);
  Lap(FrameSection::Animators);
  world_.RunLateUpdate();
  Lap(FrameSection::LateUpdate);
  RunPhase(FramePhase::UILayout);
  Lap(FrameSection::UILayout);
  RunPhase(FramePhase::Render);
  Lap(FrameSection::Render);
  world_.FlushDestroyed();
  world_.ProcessPendingSceneLoad();
  Lap(FrameSection::EndOfFrame);

  if (Application::quitRequested_) Shutdown();
}

void Engine::RunFrames(int n, float frameSeconds) {
  for (int i = 0; i < n && !shutDown_; ++i) Frame(frameSeconds);
}

void Engine::SetApplicationPaused(bool paused) {
  if (Application::paused_ == paused) return;
  Application::paused_ = paused;
  world_.SendApplicationPause(paused);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before notifying, so a quit callback that calls Shutdown again returns at once.
  shutDown_ = true;
  world_.SendApplicationQuit();
}

}  // namespace ml
