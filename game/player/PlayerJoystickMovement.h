#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class Animator;
class Camera;
class Rigidbody;

// Free walking on the shopping floor: the drag is a floating joystick whose
// direction, taken relative to the camera's yaw, is the walking direction and
// whose reach (distance from the base over the maximum) scales the speed and
// the walk animation.
class PlayerJoystickMovement final : public Behaviour {
 public:
  bool EnableMovement() const { return enableMovement_; }
  void SetEnableMovement(bool enable) { enableMovement_ = enable; }
  // Walking in the latest physics step.
  bool IsRunning() const { return isRunning_; }
  // Turns the model back to the character's own facing: after the walk it
  // still faces the last drag.
  void FaceForward(float seconds);

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void FixedUpdate() override;

 private:
  void Walk(float dragAngle, float push);
  void Stand();
  Camera* MainCamera();
  Animator* ModelAnimator();

  Ref<Transform> _charModel;
  bool enableMovement_ = false;
  bool isRunning_ = false;
  Ref<Rigidbody> _rb;
  Ref<Animator> _animator;
  Ref<Camera> _mainCam;
};

}  // namespace ml
