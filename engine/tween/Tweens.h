#pragma once
#include <functional>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace ml {

template <class T>
concept TweenableValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Color> || std::is_same_v<T, Quat>;

// Creating tweens in the current manager. A tween starts at the next tween
// update (after its delay) from the value its getter reads then. Without a
// manager the returned handle is empty.
namespace Tweens {

Tween Create(TweenValue value, float duration);

// The value type comes from `end`: To(get, set, 1.0f, 0.3f) is a float tween.
// Integer tweens round half to even; quaternions interpolate spherically.
template <TweenableValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end,
         float duration) {
  return Create(TweenValue::Of(TweenAccessor<T>{std::move(getter), std::move(setter)}, end), duration);
}

// A rotation through a quaternion getter/setter to Euler angles (degrees).
Tween Rotate(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 eulerDegrees, float duration,
             RotateMode mode = RotateMode::Fast);

// A value that lives only in the tween: `onValue` receives it every update.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
Tween Value(int from, int to, float duration, std::function<void(int)> onValue);

// Calls `fn` once after `delay` seconds (unscaled time when asked).
Sequence DelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);

// By target, on the current manager; each returns how many tweens it affected.
int KillTweensOf(const Object& target, bool complete = false);
int RewindTweensOf(const Object& target, bool includeDelay = true);
bool IsTweening(const Object& target);
int KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace ml
