#pragma once
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace ml {

// `co_await WaitFor(tween)` resumes in the first frame after the tween has
// completed or been killed (an empty handle resumes on the next frame).
WaitUntil WaitFor(Tween tween);

}  // namespace ml
