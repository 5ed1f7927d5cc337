/*
 * Moves each shot's transform to follow and face its targets, and ranks the enabled shots.
 * UpdateState reads the pose from the transform, runs the body, then the aim, and writes the pose
 * back, so each update continues from the last. previousStateValid_ chooses between a damped step
 * and an exact placement.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {
namespace {

// Counts up from 1, so a camera keeps order 0 until it is first enabled or prioritized.
uint64_t NextActivationOrder() {
  static uint64_t counter = 0;
  return ++counter;
}

}  // namespace

VirtualCamera::~VirtualCamera() = default;

void VirtualCamera::SetFollow(Transform* target) {
  // Compared before the assignment, so setting the same target again does not break off the
  // damping.
  if (_follow.Get() != target) ResetDamping();
  _follow = target;
}

void VirtualCamera::SetLookAt(Transform* target) {
  if (_lookAt.Get() != target) ResetDamping();
  _lookAt = target;
}

void VirtualCamera::Prioritize() { activationOrder_ = NextActivationOrder(); }

void VirtualCamera::UpdateState(float deltaTime) {
  Transform& t = GetTransform();
  Vec3 position = t.Position();
  Quat rotation = t.Rotation();
  const bool snap = !previousStateValid_;
  if (const Transform* target = Follow(); target && _body.Mode() == BodyMode::Framing) {
    position = snap ? _body.DesiredPosition(*target, rotation) : _body.Step(position, *target, rotation, deltaTime);
  }
  if (const Transform* target = LookAt(); target && _aim.Mode() == AimMode::LookAt) {
    // The aim works from the position the body has just found, so the body has to run first.
    rotation =
        snap ? _aim.DesiredRotation(rotation, position, *target) : _aim.Step(rotation, position, *target, deltaTime);
    // Aiming changes the framing axes; a snap re-frames with the new aim.
    if (snap && Follow() && _body.Mode() == BodyMode::Framing) position = _body.DesiredPosition(*Follow(), rotation);
  }
  t.SetPositionAndRotation(position, rotation);
  previousStateValid_ = true;
}

CameraState VirtualCamera::State() const {
  const Transform& t = GetTransform();
  return {t.Position(), t.Rotation(), _lens};
}

bool VirtualCamera::IsLive() const {
  for (const CameraBrain* brain : CameraBrain::ActiveBrains())
    if (brain->ActiveVirtualCamera() == this) return true;
  return false;
}

const std::vector<VirtualCamera*>& VirtualCamera::ActiveCameras() { return Enabled(); }

VirtualCamera* VirtualCamera::HighestPriority() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* cam : Enabled()) {
    // Of two cameras at priority 10 with orders 3 and 5, the second wins. Enabling gives each
    // camera its own order, so the result does not depend on the list's order.
    if (!best || cam->_priority > best->_priority ||
        (cam->_priority == best->_priority && cam->activationOrder_ > best->activationOrder_))
      best = cam;
  }
  return best;
}

void VirtualCamera::Fields(FieldVisitor& f) {
  f("_priority", _priority);
  f("_follow", _follow);
  f("_lookAt", _lookAt);
  f("_lens", _lens);
  f("_body", _body);
  f("_aim", _aim);
}

void VirtualCamera::OnEnable() {
  // Ranked and reset before it is listed, so the camera can't be found with its old order.
  Prioritize();
  ResetDamping();
  List();
}

void VirtualCamera::OnDisable() { Unlist(); }

}  // namespace ml
