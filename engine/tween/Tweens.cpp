/*
 * Free functions over whichever manager is current when they are called. The tween makers pack
 * getter, setter and end value for Create, and the calls on existing tweens go straight to the
 * manager. With no manager, Create gives an empty tween and those calls report 0 or false.
 */
#include "engine/tween/Tweens.h"

#include <utility>

namespace ml::Tweens {

Tween Create(TweenValue value, float duration) {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m ? Tween(m->Create(std::move(value), duration)) : Tween();
}

Tween Rotate(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 eulerDegrees, float duration,
             RotateMode mode) {
  return Create(TweenValue::Rotation({std::move(getter), std::move(setter)}, eulerDegrees, mode), duration);
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
  // The getter returns the captured start, since there is no outside value to read.
  return To<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween Value(int from, int to, float duration, std::function<void(int)> onValue) {
  return To<int>([from] { return from; }, std::move(onValue), to, duration);
}

Sequence DelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
  Sequence s = Sequence::Create();
  // The sequence holds nothing but the wait, so its completion is the moment to call `fn`.
  s.AppendInterval(delay).SetUpdate(unscaledTime).OnComplete(std::move(fn));
  return s;
}

int KillTweensOf(const Object& target, bool complete) {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m ? m->Kill(target, complete) : 0;
}

int RewindTweensOf(const Object& target, bool includeDelay) {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m ? m->Rewind(target, includeDelay) : 0;
}

bool IsTweening(const Object& target) {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m && m->IsTweening(target);
}

int KillAll(bool complete) {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m ? m->KillAll(complete) : 0;
}

}  // namespace ml::Tweens
