/*
 * Finds the position from which a camera frames its target. TrackedPoint feeds DesiredPosition,
 * and Step goes a damped part of the way there. Nothing is remembered between calls, so the caller
 * passes in the current position.
 */
#include "engine/camera/FramingBody.h"

#include "engine/camera/Damper.h"
#include "engine/core/Transform.h"

namespace ml {

void FramingBody::SetDamping(Vec3 times) {
  _xDamping = times.x;
  _yDamping = times.y;
  _zDamping = times.z;
}

Vec3 FramingBody::TrackedPoint(const Transform& target) const {
  const Vec3 offset =
      _offsetSpace == OffsetSpace::Target ? target.Rotation() * _trackedObjectOffset : _trackedObjectOffset;
  return target.Position() + offset;
}

Vec3 FramingBody::DesiredPosition(const Transform& target, Quat cameraRotation) const {
  // With no rotation and a distance of 10, a point at z = 0 puts the camera at z = -10.
  return TrackedPoint(target) - cameraRotation * Vec3::Forward() * _cameraDistance;
}

Vec3 FramingBody::Step(Vec3 current, const Transform& target, Quat cameraRotation, float deltaTime) const {
  // Damp in the camera's frame, so "z damping" is always along the view.
  const Quat toCamera = Quat::Inverse(cameraRotation);
  const Vec3 error = toCamera * (DesiredPosition(target, cameraRotation) - current);
  // The damped step is in camera axes, so it must be turned back to world axes before it is added.
  return current + cameraRotation * Damper::Damp(error, Damping(), deltaTime);
}

void FramingBody::Fields(FieldVisitor& f) {
  f("_mode", _mode);
  f("_trackedObjectOffset", _trackedObjectOffset);
  f("_offsetSpace", _offsetSpace);
  f("_cameraDistance", _cameraDistance);
  f("_xDamping", _xDamping);
  f("_yDamping", _yDamping);
  f("_zDamping", _zDamping);
}

}  // namespace ml
