#pragma once
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace ml {

// `co_await WaitFor(tween)` resumes in the first frame after the tween has
// completed or been killed, or its target is gone (an empty handle resumes
// on the next frame). The routine is not polled meanwhile: the tween wakes
// it when it may be done.
struct TweenWait {
  Tween tween;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline TweenWait WaitFor(Tween tween) { return TweenWait{tween}; }

}  // namespace ml
