#include "engine/tween/TweenAwait.h"

namespace ml {

WaitUntil WaitFor(Tween tween) {
  return WaitUntil{[tween] { return !tween.IsActive() || tween.IsComplete(); }};
}

}  // namespace ml
