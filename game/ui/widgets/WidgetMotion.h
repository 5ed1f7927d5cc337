#pragma once
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace ml {

// Small motions several widgets share.
namespace WidgetMotion {

// A uniform pulse to `scale` over `halfDuration` and back (two yoyo loops).
// The pulse held in `running` is rewound first, so quick repeats never
// stack: each starts again from the normal scale. `ease` shapes each half.
void Ripple(Tween& running, Transform& t, float scale, float halfDuration, Ease ease = Ease::OutQuad);

}  // namespace WidgetMotion
}  // namespace ml
