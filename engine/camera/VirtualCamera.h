#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/camera/AimComposer.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/FramingBody.h"
#include "engine/core/Component.h"
#include "engine/core/EnabledRegistry.h"
#include "engine/core/Ref.h"

namespace ml {

class Transform;

// One shot the real camera can show. The camera brain makes the enabled
// virtual camera on an active object with the highest priority live (the
// one activated last wins a tie) and drives the real camera from it.
//
// Each update the body places the camera relative to its follow target and
// the aim turns it (or keeps its transform's rotation); the result is
// written to this object's transform, which is therefore where the shot is.
class VirtualCamera : public Component, public EnabledRegistry<VirtualCamera> {
 public:
  static constexpr int DEFAULT_PRIORITY = 10;

  VirtualCamera() = default;
  ~VirtualCamera() override;

  int Priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }

  Transform* Follow() const { return _follow.Get(); }
  void SetFollow(Transform* target);
  Transform* LookAt() const { return _lookAt.Get(); }
  void SetLookAt(Transform* target);

  LensSettings& Lens() { return _lens; }
  const LensSettings& Lens() const { return _lens; }
  FramingBody& Body() { return _body; }
  const FramingBody& Body() const { return _body; }
  AimComposer& Aim() { return _aim; }
  const AimComposer& Aim() const { return _aim; }

  // Puts this camera in front of the others of equal priority.
  void Prioritize();
  // Larger for cameras activated (or prioritized) later.
  uint64_t ActivationOrder() const { return activationOrder_; }

  // The next update places the camera exactly, without damping from where
  // it was (used when a shot goes live or changes target).
  void ResetDamping() { previousStateValid_ = false; }
  // Runs the body and aim for `deltaTime` seconds and moves the transform.
  void UpdateState(float deltaTime);
  // The shot as it stands: this object's world pose and the lens.
  CameraState State() const;

  // Live in an enabled camera brain.
  bool IsLive() const;

  // Enabled virtual cameras on active objects, in no particular order.
  static const std::vector<VirtualCamera*>& ActiveCameras();
  // The camera that should be live (null when none is active).
  static VirtualCamera* HighestPriority();

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _priority = DEFAULT_PRIORITY;
  Ref<Transform> _follow;
  Ref<Transform> _lookAt;
  LensSettings _lens;
  FramingBody _body;
  AimComposer _aim;

  bool previousStateValid_ = false;
  uint64_t activationOrder_ = 0;
};

}  // namespace ml
