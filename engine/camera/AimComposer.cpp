/*
 * Works out the rotation that turns a camera towards a target's look point. DesiredRotation and
 * Step both reduce directions to yaw and pitch in degrees and rebuild the rotation with zero roll;
 * the first goes straight to the goal, the second covers a damped part of the way. Neither
 * consults the mode or stores anything, so the caller passes the current rotation in each time.
 */
#include "engine/camera/AimComposer.h"

#include <cmath>

#include "engine/camera/Damper.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/PortableMath.h"

namespace ml {
namespace {

struct YawPitch {
  float yaw;
  float pitch;  // positive looks down
};

YawPitch YawPitchOf(Quat rotation) {
  const Vec3 f = rotation * Vec3::Forward();
  // Rounding can push f.y just past 1, where the arcsine is undefined, hence the clamp.
  return {PortableMath::Atan2(f.x, f.z) * Mathf::RAD2DEG,
          -PortableMath::Asin(Mathf::Clamp(f.y, -1.f, 1.f)) * Mathf::RAD2DEG};
}

}  // namespace

Vec3 AimComposer::LookPoint(const Transform& target) const {
  const Vec3 offset =
      _offsetSpace == OffsetSpace::Target ? target.Rotation() * _trackedObjectOffset : _trackedObjectOffset;
  return target.Position() + offset;
}

Quat AimComposer::DesiredRotation(Quat current, Vec3 cameraPosition, const Transform& target) const {
  const Vec3 dir = LookPoint(target) - cameraPosition;
  if (dir.SqrMagnitude() < 1e-10f) return current;
  const YawPitch yp = YawPitchOf(Quat::LookRotation(dir));
  return Quat::Euler(yp.pitch, yp.yaw, 0.f);
}

Quat AimComposer::Step(Quat current, Vec3 cameraPosition, const Transform& target, float deltaTime) const {
  const Vec3 dir = LookPoint(target) - cameraPosition;
  // Sitting on the look point gives no direction: keep the current aim.
  if (dir.SqrMagnitude() < 1e-10f) return current;
  const YawPitch from = YawPitchOf(current);
  const YawPitch to = YawPitchOf(Quat::LookRotation(dir));
  // Yaw wraps, so the short way round is damped: from 170 to -170 is a turn of 20 degrees, not
  // -340. Pitch stays within 90 either way and needs only a plain difference.
  const float yaw = from.yaw + Damper::Damp(Mathf::DeltaAngle(from.yaw, to.yaw), _horizontalDamping, deltaTime);
  const float pitch = from.pitch + Damper::Damp(to.pitch - from.pitch, _verticalDamping, deltaTime);
  return Quat::Euler(pitch, yaw, 0.f);
}

void AimComposer::Fields(FieldVisitor& f) {
  f("_mode", _mode);
  f("_trackedObjectOffset", _trackedObjectOffset);
  f("_offsetSpace", _offsetSpace);
  f("_horizontalDamping", _horizontalDamping);
  f("_verticalDamping", _verticalDamping);
}

}  // namespace ml
