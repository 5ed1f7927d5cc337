/*
 * Passes a collider's life cycle and parameter changes on to the physics world that tracks it.
 * Enabling registers it with the current world; the later notices look that world up again by its
 * stored id, so they do nothing once it is gone. The direct ray test works from the transform and
 * needs no world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void Collider::SetCenter(Vec3 c) {
  center_ = c;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (PhysicsWorld* w = KnownWorld(); w && proxy_ >= 0) w->MarkTriggerChanged(*this);
}

int Collider::Layer() const { return GetSceneObject().Layer(); }

bool Collider::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const {
  const Vec3 d = direction.Normalized();
  // Written as a negation so that a NaN distance is turned away too.
  if (d == Vec3::Zero() || !(maxDistance > 0)) return false;
  float t = 0;
  Vec3 n;
  if (!RaycastShape(ComputeWorldShape(), origin, d, maxDistance, t, n)) return false;
  hit.point = origin + d * t;
  hit.normal = n;
  hit.distance = t;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = AttachedRigidbody();
  return true;
}

void Collider::Fields(FieldVisitor& f) {
  f("isTrigger", isTrigger_);
  f("center", center_);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->AddCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = KnownWorld()) w->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* w = KnownWorld()) w->ForgetCollider(*this);
}

void Collider::ShapeChanged() {
  // Counts even while unregistered, since the version is also read from outside.
  ++shapeVersion_;
  if (PhysicsWorld* w = KnownWorld(); w && proxy_ >= 0) w->MarkShapeChanged(*this);
}

void Collider::FieldsVisited() {
  ShapeChanged();
  if (PhysicsWorld* w = KnownWorld(); w && proxy_ >= 0) w->MarkTriggerChanged(*this);
}

// Id 0 means no world has registered this collider; world ids start at 1.
PhysicsWorld* Collider::KnownWorld() const { return worldId_ ? PhysicsWorld::Find(worldId_) : nullptr; }

}  // namespace ml
