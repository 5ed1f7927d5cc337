/*
 * Runs a callback after a delay or on the next frame, as a routine on the host whose handle is
 * returned.
 */
#include "game/core/BehaviourExtensions.h"

namespace ml {
namespace {
// Taken by value, so the routine owns the action throughout the wait.
Routine DelayThen(float delay, std::function<void()> action) {
  co_await WaitSeconds{delay};
  // Calling an empty std::function would throw.
  if (action) action();
}

Routine NextFrameThen(std::function<void()> action) {
  co_await NextFrame{};
  if (action) action();
}
}  // namespace

RoutineHandle BehaviourExtensions::ExecWithDelay(Behaviour& host, float delay, std::function<void()> action) {
  return host.StartRoutine(DelayThen(delay, std::move(action)));
}

RoutineHandle BehaviourExtensions::ExecNextFrame(Behaviour& host, std::function<void()> action) {
  return host.StartRoutine(NextFrameThen(std::move(action)));
}

}  // namespace ml
