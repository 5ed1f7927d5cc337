#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace ml {

class PhysicsWorld;

// How AddForce's vector is applied at the next step: Force (N, over the
// step, scaled by 1/mass), Acceleration (m/s², over the step), Impulse
// (N·s at once, scaled by 1/mass), VelocityChange (m/s at once).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move or turn along (bit values as content stores them).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
  return (static_cast<int>(set) & static_cast<int>(c)) == static_cast<int>(c);
}

// A body the physics step moves: its colliders are those on its object and
// below it (down to a nearer body). A kinematic body moves only by
// MovePosition/MoveRotation or by writes to its transform; a dynamic one
// integrates its velocity each step and is pushed out of solid colliders.
// There is no gravity unless UseGravity is set.
class Rigidbody final : public Component {
 public:
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }
  Vec3 Velocity() const { return velocity_; }
  void SetVelocity(Vec3 v) { velocity_ = v; }
  // Radians per second about a world axis.
  Vec3 AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vec3 w) { angularVelocity_ = w; }
  float Mass() const { return mass_; }
  // Clamped to a tiny positive minimum.
  void SetMass(float mass);
  float Drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c) { constraints_ = c; }

  Vec3 Position() const;
  Quat Rotation() const;
  // Moves the body there during the next physics step.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // One step of motion; writes the transform only when the body moves.
  void Integrate(float dt, Vec3 gravity);
  void IntegrateVelocity(float dt, Vec3 gravity);
  void ApplyMove(float dt);
  // Takes the part of the velocity that runs into a surface away.
  void StopAgainst(Vec3 normal);

  bool isKinematic_ = false;
  bool useGravity_ = false;
  Vec3 velocity_;
  Vec3 angularVelocity_;
  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

  Vec3 pendingAcceleration_;    // applied over the next step
  Vec3 pendingVelocityChange_;  // applied at once at the next step
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vec3 movePosition_;
  Quat moveRotation_ = Quat::Identity();

  PhysicsWorld* KnownWorld() const;
  uint64_t worldId_ = 0;  // the physics world holding this body, by id
  int index_ = -1;
};

}  // namespace ml
