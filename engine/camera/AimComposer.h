#pragma once
#include "engine/camera/FramingBody.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

class Transform;

// Fixed keeps the rotation of the camera's transform; LookAt turns the
// camera towards the look-at target.
enum class AimMode { Fixed, LookAt };
ML_ENUM_NAMES(AimMode, Fixed, LookAt)

// The rotation stage of a virtual camera: aims at the look-at target (plus
// an offset), turning with separate damping for yaw and pitch. The camera
// stays level (no roll) while it aims.
class AimComposer {
 public:
  AimMode Mode() const { return _mode; }
  void SetMode(AimMode mode) { _mode = mode; }
  Vec3 TrackedObjectOffset() const { return _trackedObjectOffset; }
  void SetTrackedObjectOffset(Vec3 offset) { _trackedObjectOffset = offset; }
  OffsetSpace OffsetFrame() const { return _offsetSpace; }
  void SetOffsetFrame(OffsetSpace space) { _offsetSpace = space; }
  float HorizontalDamping() const { return _horizontalDamping; }
  float VerticalDamping() const { return _verticalDamping; }
  void SetHorizontalDamping(float t) { _horizontalDamping = t; }
  void SetVerticalDamping(float t) { _verticalDamping = t; }

  Vec3 LookPoint(const Transform& target) const;
  // Level rotation facing the look point (`current` when sitting on it).
  Quat DesiredRotation(Quat current, Vec3 cameraPosition, const Transform& target) const;
  // The rotation after `deltaTime` of damped turning from `current`.
  Quat Step(Quat current, Vec3 cameraPosition, const Transform& target, float deltaTime) const;

  void Fields(FieldVisitor& f);

 private:
  AimMode _mode = AimMode::Fixed;
  Vec3 _trackedObjectOffset;
  OffsetSpace _offsetSpace = OffsetSpace::World;
  float _horizontalDamping = 0.5f;
  float _verticalDamping = 0.5f;
};

}  // namespace ml
