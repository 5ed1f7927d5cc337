#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace ml {

class PhysicsWorld;
class Rigidbody;

// Base of the box, sphere and capsule colliders. A collider takes part in
// physics while it is enabled and its object is active; its layer is its
// object's layer. Its shape follows its transform (position, rotation and
// lossy scale) and is offset by the local-space centre.
class Collider : public Component {
 public:
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 c);
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  int Layer() const;
  // The nearest rigid body on this object or a parent (none for static
  // colliders).
  Rigidbody* AttachedRigidbody() const { return attached_.Get(); }

  // The shape in world space as the transform places it now.
  virtual WorldShape ComputeWorldShape() const = 0;
  Aabb Bounds() const { return ComputeWorldShape().Bounds(); }
  // Changes with every size parameter (centre, size, radius, ...): with the
  // transform's WorldVersion, what the world shape is worked out from.
  uint32_t ShapeVersion() const { return shapeVersion_; }
  // A ray against this collider alone (ignores layers and the enabled flag).
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Size parameters changed: the broad phase refits at the next sync.
  void ShapeChanged();
  // After a field visitor ran: it may have written any parameter directly.
  void FieldsVisited();
  // Parameters are inputs of ComputeWorldShape; subclasses read these.
  // `t` is this collider's transform (the caller has it at hand).
  Vec3 WorldCenter(const Transform& t) const { return t.LocalToWorldMatrix().MultiplyPoint3x4(center_); }

 private:
  friend class PhysicsWorld;
  Vec3 center_;
  bool isTrigger_ = false;
  // The physics world that knows this collider (by id, so a world that is
  // gone is never called), its broad-phase entry while registered, and its
  // pair identity within that world.
  PhysicsWorld* KnownWorld() const;
  uint64_t worldId_ = 0;
  int proxy_ = -1;
  uint32_t shapeVersion_ = 0;
  uint32_t serial_ = 0;
  Ref<Rigidbody> attached_;
};

}  // namespace ml
