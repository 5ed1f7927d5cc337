/*
 * Makes tweens that drive a transform's position, rotation or scale. Each builder pairs a getter
 * and setter with an end value or waypoints, and Targeted creates the tween and ties it to the
 * transform. Tweens of a whole property also pass through Direct, which hands the value the
 * transform and the setter that matches.
 */
#include "engine/tween/TransformTweens.h"

#include <utility>

#include "engine/tween/Tweens.h"

namespace ml::TransformTweens {
namespace {

// The target is what lets SequencePlayback::TargetsAlive notice that the transform has died, so
// every builder must come through here; the accessors hold a bare pointer that does not keep it
// alive.
Tween Targeted(Transform& t, TweenValue value, float duration) {
  return Tweens::Create(std::move(value), duration).SetTarget(t);
}

// The setter must name the same property and space as the accessor inside the value, or the two
// would stand for different things.
TweenValue Direct(TweenValue value, Transform& t, TransformSetter setter) {
  value.SetDirect(&t, setter);
  return value;
}

TweenAccessor<Vec3> WorldPosition(Transform* t) {
  return {[t] { return t->Position(); }, [t](Vec3 p) { t->SetPosition(p); }};
}

TweenAccessor<Vec3> LocalPosition(Transform* t) {
  return {[t] { return t->LocalPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }};
}

TweenAccessor<Quat> WorldRotation(Transform* t) {
  return {[t] { return t->Rotation(); }, [t](Quat q) { t->SetRotation(q); }};
}

TweenAccessor<Quat> LocalRotation(Transform* t) {
  return {[t] { return t->LocalRotation(); }, [t](Quat q) { t->SetLocalRotation(q); }};
}

// One axis of the world or local position.
TweenAccessor<float> Axis(Transform* t, int axis, bool local) {
  return {[t, axis, local] { return (local ? t->LocalPosition() : t->Position())[axis]; },
          [t, axis, local](float v) {
            // Reads the position afresh on each write, so the other two axes keep whatever else
            // has moved them; a MoveX and a MoveY can run together on one transform.
            Vec3 p = local ? t->LocalPosition() : t->Position();
            p[axis] = v;
            if (local) {
              t->SetLocalPosition(p);
            } else {
              t->SetPosition(p);
            }
          }};
}

}  // namespace

Tween Move(Transform& t, Vec3 to, float duration) {
  return Targeted(t, Direct(TweenValue::Of(WorldPosition(&t), to), t, TransformSetter::Position), duration);
}
// The single-axis tweens skip Direct, because the setters used with it here stand for a whole
// vector or rotation.
Tween MoveX(Transform& t, float to, float duration) {
  return Targeted(t, TweenValue::Of(Axis(&t, 0, false), to), duration);
}
Tween MoveY(Transform& t, float to, float duration) {
  return Targeted(t, TweenValue::Of(Axis(&t, 1, false), to), duration);
}
Tween MoveZ(Transform& t, float to, float duration) {
  return Targeted(t, TweenValue::Of(Axis(&t, 2, false), to), duration);
}

Tween LocalMove(Transform& t, Vec3 to, float duration) {
  return Targeted(t, Direct(TweenValue::Of(LocalPosition(&t), to), t, TransformSetter::LocalPosition), duration);
}
Tween LocalMoveX(Transform& t, float to, float duration) {
  return Targeted(t, TweenValue::Of(Axis(&t, 0, true), to), duration);
}
Tween LocalMoveY(Transform& t, float to, float duration) {
  return Targeted(t, TweenValue::Of(Axis(&t, 1, true), to), duration);
}
Tween LocalMoveZ(Transform& t, float to, float duration) {
  return Targeted(t, TweenValue::Of(Axis(&t, 2, true), to), duration);
}

Tween Scale(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  TweenAccessor<Vec3> a{[p] { return p->LocalScale(); }, [p](Vec3 s) { p->SetLocalScale(s); }};
  return Targeted(t, Direct(TweenValue::Of(std::move(a), to), t, TransformSetter::LocalScale), duration);
}

Tween Scale(Transform& t, float uniform, float duration) { return Scale(t, Vec3{uniform, uniform, uniform}, duration); }

// The end is given as Euler angles and passed on together with mode, whereas RotateQuaternion
// takes a finished rotation and needs no mode.
Tween Rotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode) {
  return Targeted(t, Direct(TweenValue::Rotation(WorldRotation(&t), eulerDegrees, mode), t, TransformSetter::Rotation),
                  duration);
}

Tween LocalRotate(Transform& t, Vec3 eulerDegrees, float duration, RotateMode mode) {
  return Targeted(
      t, Direct(TweenValue::Rotation(LocalRotation(&t), eulerDegrees, mode), t, TransformSetter::LocalRotation),
      duration);
}

Tween RotateQuaternion(Transform& t, Quat to, float duration) {
  return Targeted(t, Direct(TweenValue::Of(WorldRotation(&t), to), t, TransformSetter::Rotation), duration);
}

Tween LocalRotateQuaternion(Transform& t, Quat to, float duration) {
  return Targeted(t, Direct(TweenValue::Of(LocalRotation(&t), to), t, TransformSetter::LocalRotation), duration);
}

// The waypoints are world positions, as accessor and setter both work in world space. They come in
// by value and are moved on, so a caller can hand over its vector without a copy.
Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration, bool closed) {
  return Targeted(
      t, Direct(TweenValue::Path(WorldPosition(&t), std::move(waypoints), closed), t, TransformSetter::Position),
      duration);
}

// Accessor and setter switch to local space together, so the waypoints are taken as local
// positions.
Tween LocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, bool closed) {
  return Targeted(
      t, Direct(TweenValue::Path(LocalPosition(&t), std::move(waypoints), closed), t, TransformSetter::LocalPosition),
      duration);
}

}  // namespace ml::TransformTweens
