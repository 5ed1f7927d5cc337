#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace ml {

// Runs an action later on a behaviour's timed routine; the action never runs
// if the host is destroyed or deactivated first.
class BehaviourExtensions {
 public:
  // After `delay` seconds of scaled game time.
  static RoutineHandle ExecWithDelay(Behaviour& host, float delay, std::function<void()> action);
  // After one frame.
  static RoutineHandle ExecNextFrame(Behaviour& host, std::function<void()> action);
};

}  // namespace ml
