#include "engine/tween/TweenAwait.h"

namespace ml {

WaitUntil WaitFor(Tween tween) {
  return WaitUntil{[tween] { return tween.IsDone(); }};
}

}  // namespace ml
