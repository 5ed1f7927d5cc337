#include "engine/camera/VirtualCamera.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/SceneObject.h"

namespace ml {
namespace {

std::vector<VirtualCamera*>& Listed() {
  static std::vector<VirtualCamera*> list;
  return list;
}

uint64_t NextActivationOrder() {
  static uint64_t counter = 0;
  return ++counter;
}

}  // namespace

VirtualCamera::~VirtualCamera() { Unlist(); }

void VirtualCamera::SetFollow(Transform* target) {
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
    position = snap ? _body.DesiredPosition(*target, rotation)
                    : _body.Step(position, *target, rotation, deltaTime);
  }
  if (const Transform* target = LookAt(); target && _aim.Mode() == AimMode::LookAt) {
    rotation = snap ? _aim.DesiredRotation(rotation, position, *target)
                    : _aim.Step(rotation, position, *target, deltaTime);
    // Aiming changes the framing axes; a snap re-frames with the new aim.
    if (snap && Follow() && _body.Mode() == BodyMode::Framing)
      position = _body.DesiredPosition(*Follow(), rotation);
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

const std::vector<VirtualCamera*>& VirtualCamera::ActiveCameras() { return Listed(); }

VirtualCamera* VirtualCamera::HighestPriority() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* cam : Listed()) {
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
  Prioritize();
  ResetDamping();
  if (listIndex_ != SIZE_MAX) return;
  listIndex_ = Listed().size();
  Listed().push_back(this);
}

void VirtualCamera::OnDisable() { Unlist(); }

void VirtualCamera::Unlist() {
  if (listIndex_ == SIZE_MAX) return;
  auto& list = Listed();
  list[listIndex_] = list.back();
  list[listIndex_]->listIndex_ = listIndex_;
  list.pop_back();
  listIndex_ = SIZE_MAX;
}

}  // namespace ml
