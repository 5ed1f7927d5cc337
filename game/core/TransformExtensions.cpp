/*
 * Changes one part of a transform while keeping the rest, and finds children by their active flag.
 * The axis setters share one pattern: read the whole vector, let WithAxis replace one component,
 * write it back. The child queries look at direct children only and return pointers that the
 * caller does not own.
 */
#include "game/core/TransformExtensions.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Random.h"
#include "engine/math/Mathf.h"

namespace ml {

void TransformExtensions::LookYToTarget(Transform& t, const Vec3& target) {
  const Quat look = Quat::LookRotation(target - t.Position());
  const Quat cur = t.Rotation();
  // Mixing parts of two quaternions breaks unit length, hence Normalized. With x and z at 0 and a
  // look rotation whose y and w are both 0.6, the result has 0.707 for each, a quarter turn about
  // Y.
  t.SetRotation(Quat(cur.x, look.y, cur.z, look.w).Normalized());
}

void TransformExtensions::LookZToTarget(Transform& t, const Vec3& target) {
  const Quat look = Quat::LookRotation(target - t.Position());
  const Quat cur = t.Rotation();
  t.SetRotation(Quat(cur.x, cur.y, look.z, look.w).Normalized());
}

void TransformExtensions::MoveXToTarget(Transform& t, const Vec3& target, float moveSpeed) {
  Vec3 p = t.Position();
  // At speed 3 and a frame of 0.02 s the step is at most 0.06, so x goes from 1.0 to 1.06, but
  // stops at 1.05 if the target is there.
  p.x = Mathf::MoveTowards(p.x, target.x, moveSpeed * Time::DeltaTime());
  t.SetPosition(p);
}

// Returns false for a value outside the enumeration, which tells the setters to skip writing the
// transform.
bool TransformExtensions::WithAxis(Vec3& v, ParamType axis, float value) {
  switch (axis) {
    case ParamType::X: v.x = value; return true;
    case ParamType::Y: v.y = value; return true;
    case ParamType::Z: v.z = value; return true;
  }
  return false;
}

void TransformExtensions::SetScale(Transform& t, ParamType axis, float value) {
  Vec3 s = t.LocalScale();
  if (WithAxis(s, axis, value)) t.SetLocalScale(s);
}

void TransformExtensions::SetRotation(Transform& t, ParamType axis, float degrees) {
  Vec3 e = t.EulerAngles();
  if (WithAxis(e, axis, degrees)) t.SetEulerAngles(e);
}

void TransformExtensions::SetLocalRotation(Transform& t, ParamType axis, float degrees) {
  Vec3 e = t.LocalEulerAngles();
  if (WithAxis(e, axis, degrees)) t.SetLocalEulerAngles(e);
}

void TransformExtensions::SetPosition(Transform& t, ParamType axis, float value) {
  Vec3 p = t.Position();
  if (WithAxis(p, axis, value)) t.SetPosition(p);
}

void TransformExtensions::SetLocalPosition(Transform& t, ParamType axis, float value) {
  Vec3 p = t.LocalPosition();
  if (WithAxis(p, axis, value)) t.SetLocalPosition(p);
}

std::vector<Transform*> TransformExtensions::GetActiveChilds(const Transform& t) {
  std::vector<Transform*> out;
  for (int i = 0; i < t.ChildCount(); ++i) {
    Transform* c = t.GetChild(i);
    // Tests the child's own flag, so a child still counts when a parent is inactive.
    if (c->GetSceneObject().ActiveSelf()) out.push_back(c);
  }
  return out;
}

Transform* TransformExtensions::GetActiveChild(const Transform& t, int index) {
  const auto active = GetActiveChilds(t);
  // The index counts active children only: with A active, B inactive and C active, index 1 gives C
  // and index 2 gives null.
  if (index < 0 || index >= static_cast<int>(active.size())) return nullptr;
  return active[static_cast<size_t>(index)];
}

int TransformExtensions::GetActiveChildCount(const Transform& t) { return static_cast<int>(GetActiveChilds(t).size()); }

Transform* TransformExtensions::GetFirstActiveChild(const Transform& t) {
  // Stops at the first match and so avoids building the list that GetActiveChilds returns.
  for (int i = 0; i < t.ChildCount(); ++i) {
    Transform* c = t.GetChild(i);
    if (c->GetSceneObject().ActiveSelf()) return c;
  }
  return nullptr;
}

Transform* TransformExtensions::GetRandomChild(const Transform& t) {
  if (t.ChildCount() == 0) return nullptr;
  // The upper bound is exclusive: three children give an index from 0 to 2.
  return t.GetChild(Random::Range(0, t.ChildCount()));
}

}  // namespace ml
