#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

class Transform;

// DoNothing leaves the camera where its transform is; Framing places it
// `cameraDistance` behind the tracked point along its own forward axis.
enum class BodyMode { DoNothing, Framing };
ML_ENUM_NAMES(BodyMode, DoNothing, Framing)

// Which frame the tracked-object offset is given in.
enum class OffsetSpace { World, Target };
ML_ENUM_NAMES(OffsetSpace, World, Target)

// The position stage of a virtual camera: keeps the follow target framed at
// a distance, approaching it with per-axis damping on the camera's own axes
// (x right, y up, z forward).
class FramingBody {
 public:
  BodyMode Mode() const { return _mode; }
  void SetMode(BodyMode mode) { _mode = mode; }
  Vec3 TrackedObjectOffset() const { return _trackedObjectOffset; }
  void SetTrackedObjectOffset(Vec3 offset) { _trackedObjectOffset = offset; }
  OffsetSpace OffsetFrame() const { return _offsetSpace; }
  void SetOffsetFrame(OffsetSpace space) { _offsetSpace = space; }
  float CameraDistance() const { return _cameraDistance; }
  void SetCameraDistance(float d) { _cameraDistance = d; }

  // Damping times in seconds (0 = exact follow).
  float XDamping() const { return _xDamping; }
  float YDamping() const { return _yDamping; }
  float ZDamping() const { return _zDamping; }
  void SetXDamping(float t) { _xDamping = t; }
  void SetYDamping(float t) { _yDamping = t; }
  void SetZDamping(float t) { _zDamping = t; }
  void SetDamping(Vec3 times);
  Vec3 Damping() const { return {_xDamping, _yDamping, _zDamping}; }

  // The target's position plus the offset in the chosen frame.
  Vec3 TrackedPoint(const Transform& target) const;
  // Where the camera sits once settled.
  Vec3 DesiredPosition(const Transform& target, Quat cameraRotation) const;
  // The camera position after `deltaTime` of damped approach from `current`.
  Vec3 Step(Vec3 current, const Transform& target, Quat cameraRotation, float deltaTime) const;

  void Fields(FieldVisitor& f);

 private:
  BodyMode _mode = BodyMode::Framing;
  Vec3 _trackedObjectOffset;
  OffsetSpace _offsetSpace = OffsetSpace::World;
  float _cameraDistance = 10.f;
  float _xDamping = 1.f;
  float _yDamping = 1.f;
  float _zDamping = 1.f;
};

}  // namespace ml
