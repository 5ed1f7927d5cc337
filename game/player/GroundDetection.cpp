/*
 * Casts one ray per frame below the object and stores the result for others to read.
 */
#include "game/player/GroundDetection.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void GroundDetection::Fields(FieldVisitor& f) {
  f("_groundLayer", _groundLayer);
  f("_rayDistance", _rayDistance);
  f("_rayStartPosOffset", _rayStartPosOffset);
}

bool GroundDetection::Cast(RaycastHit& hit) const {
  const Transform& t = GetTransform();
  // The ray follows the object's own up and starts raised by the offset, which uses up part of its
  // length: offset 0.5 and distance 2 reach 1.5 below the position.
  const Vec3 up = t.Up();
  // Ground is solid: trigger volumes lying on the course never count.
  return Physics::Raycast(t.Position() + up * _rayStartPosOffset, -up, hit, _rayDistance, _groundLayer,
                          QueryTriggerInteraction::Ignore);
}

bool GroundDetection::ExistsGround() const {
  RaycastHit hit;
  return Cast(hit);
}

void GroundDetection::Update() {
  RaycastHit hit;
  onGround_ = Cast(hit);
  // A miss clears the old slope and point.
  groundNormal_ = onGround_ ? hit.normal : Vec3::Zero();
  groundPos_ = onGround_ ? hit.point : Vec3::Zero();
}

}  // namespace ml
