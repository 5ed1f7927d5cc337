/*
 * Turns what callers ask of a body between steps into motion: forces and move targets wait in
 * pending fields until Integrate spends them, updating the velocities first and writing the
 * transform after. Requests last one step, while velocity carries over to the next. Enabling joins
 * the current PhysicsWorld, but disabling finds the holding world by its id, as another may be
 * current by then.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {
namespace {
// Keeps the divisions by mass in AddForce finite.
constexpr float MIN_MASS = 1e-7f;
constexpr float MIN_TURN_RADIANS = 1e-9f;

void FreezeAxes(Vec3& v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                RigidbodyConstraints z) {
  if (HasConstraint(c, x)) v.x = 0;
  if (HasConstraint(c, y)) v.y = 0;
  if (HasConstraint(c, z)) v.z = 0;
}
}  // namespace

void Rigidbody::SetMass(float mass) { mass_ = std::max(mass, MIN_MASS); }

Vec3 Rigidbody::Position() const { return GetTransform().Position(); }
Quat Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::MovePosition(Vec3 position) {
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
  moveRotation_ = rotation.Normalized();
  hasMoveRotation_ = true;
}

// Calls add up until the next step, and the mass is divided out here, so a later SetMass leaves
// queued forces alone. With mass 2 and a step of 0.02, a Force of 10 adds 0.1 to the velocity and
// an Impulse of 10 adds 5.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingAcceleration_ += force / mass_; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: pendingVelocityChange_ += force / mass_; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
}

void Rigidbody::Integrate(float dt, Vec3 gravity) {
  if (!isKinematic_) IntegrateVelocity(dt, gravity);
  ApplyMove(dt);
  // Cleared for kinematic bodies too, so forces queued on one can't burst out once it turns
  // dynamic.
  pendingAcceleration_ = Vec3::Zero();
  pendingVelocityChange_ = Vec3::Zero();
  hasMovePosition_ = false;
  hasMoveRotation_ = false;
}

void Rigidbody::IntegrateVelocity(float dt, Vec3 gravity) {
  Vec3 accel = pendingAcceleration_;
  if (useGravity_) accel += gravity;
  velocity_ += accel * dt + pendingVelocityChange_;
  // The floor at zero stops strong drag from reversing the motion: drag 60 over 0.02 gives 1 -
  // 1.2, taken as 0.
  if (drag_ > 0) velocity_ *= std::max(0.f, 1.f - drag_ * dt);
  if (angularDrag_ > 0) angularVelocity_ *= std::max(0.f, 1.f - angularDrag_ * dt);
  using C = RigidbodyConstraints;
  // Comes after forces and drag, so ApplyMove sees no speed along a frozen axis.
  FreezeAxes(velocity_, constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
  FreezeAxes(angularVelocity_, constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
}

void Rigidbody::ApplyMove(float dt) {
  Transform& t = GetTransform();
  // A move target replaces the velocity's motion for this step; the velocity itself is kept.
  if (hasMovePosition_) {
    t.SetPosition(movePosition_);
  } else if (!isKinematic_ && velocity_ != Vec3::Zero()) {
    t.SetPosition(t.Position() + velocity_ * dt);
  }
  if (hasMoveRotation_) {
    t.SetRotation(moveRotation_);
  } else if (!isKinematic_) {
    const float speed = angularVelocity_.Magnitude();
    // Also keeps the division by speed below away from zero.
    if (speed * dt > MIN_TURN_RADIANS) {
      const Quat turn = Quat::AngleAxis(speed * dt * Mathf::RAD2DEG, angularVelocity_ / speed);
      t.SetRotation(turn * t.Rotation());
    }
  }
}

// Expects a unit normal pointing away from the surface. Velocity (3, -4, 0) against (0, 1, 0)
// becomes (3, 0, 0); a body already leaving keeps its velocity.
void Rigidbody::StopAgainst(Vec3 normal) {
  const float into = Vec3::Dot(velocity_, normal);
  if (into < 0) velocity_ -= normal * into;
}

void Rigidbody::Fields(FieldVisitor& f) {
  f("mass", mass_);
  f("drag", drag_);
  f("angularDrag", angularDrag_);
  f("useGravity", useGravity_);
  f("isKinematic", isKinematic_);
  // Written directly by the visitor: keep the setters' limits.
  SetMass(mass_);
  SetDrag(drag_);
  SetAngularDrag(angularDrag_);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = KnownWorld()) w->RemoveBody(*this);
}

PhysicsWorld* Rigidbody::KnownWorld() const { return worldId_ ? PhysicsWorld::Find(worldId_) : nullptr; }

}  // namespace ml
