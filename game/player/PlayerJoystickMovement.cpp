/*
 * Walks the character by a dragged joystick. Each physics step either walks or stands: a usable
 * drag becomes an angle and a push, from which Walk turns the model, moves the rigid body and sets
 * the animator's speed, while Stand undoes the running state. The camera and the animator are
 * looked up again when the stored one no longer serves, so neither has to exist when this object
 * wakes.
 */
#include "game/player/PlayerJoystickMovement.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/PortableMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerSetting.h"

namespace ml {

void PlayerJoystickMovement::Fields(FieldVisitor& f) { f("_charModel", _charModel); }

// Call it with movement disabled: during a drag, Walk sets the model's rotation on each physics
// step and would work against the tween.
void PlayerJoystickMovement::FaceForward(float seconds) {
  if (_charModel) TransformTweens::LocalRotateQuaternion(*_charModel, Quat::Identity(), seconds);
}

void PlayerJoystickMovement::Awake() {
  _rb = GetComponent<Rigidbody>();
  _animator = GetComponentInChildren<Animator>();
  _mainCam = Camera::Main();
}

Camera* PlayerJoystickMovement::MainCamera() {
  // The player may be created before the camera rig wakes.
  if (!_mainCam) _mainCam = Camera::Main();
  return _mainCam;
}

Animator* PlayerJoystickMovement::ModelAnimator() {
  // A skin change swaps the model: follow the one now shown.
  if (!_animator || !_animator->GetSceneObject().ActiveInHierarchy()) _animator = GetComponentInChildren<Animator>();
  return _animator;
}

void PlayerJoystickMovement::FixedUpdate() {
  if (!enableMovement_) {
    Stand();
    return;
  }
  const InputManager* input = InputManager::Instance();
  // A drag of zero length has no direction to walk in, so it counts as standing.
  if (!input || !input->PressedExceptGui() || input->DragDirFromInputPos() == Vec3::Zero()) {
    Stand();
    return;
  }
  const float maxDistance = input->DragMaxDistance();
  // The push is the share of the full reach: a drag of 50 with a maximum of 100 gives 0.5, half
  // the speed. A maximum of zero gives no push.
  Walk(input->DragAngleFromInputPos(), maxDistance > 0 ? input->DragDisFromInputPos() / maxDistance : 0.f);
}

void PlayerJoystickMovement::Walk(float dragAngle, float push) {
  const Camera* cam = MainCamera();
  const float camLocalYaw = cam ? cam->GetTransform().LocalEulerAngles().y : 0.f;
  const float camWorldYaw = cam ? cam->GetTransform().EulerAngles().y : 0.f;
  const float dt = Time::FixedDeltaTime();
  const auto setting = PlayerSetting::Character();

  // Up the screen walks away from the camera.
  const float heading = (dragAngle + camLocalYaw) * Mathf::DEG2RAD;
  // Angles run clockwise from forward, hence sine for x and cosine for z: a heading of 0 gives (0,
  // 0, 1) and one of 90 degrees gives (1, 0, 0).
  const Vec3 direction = Vec3(PortableMath::Sin(heading), 0, PortableMath::Cos(heading)).Normalized();
  // The turn is limited per second here: a turn speed of 360 allows 7.2 degrees in a 0.02 s step.
  // The body moves along the new direction at once, even while the model is still turning.
  if (_charModel)
    _charModel->SetRotation(Quat::RotateTowards(_charModel->Rotation(), Quat::Euler(0, dragAngle + camWorldYaw, 0),
                                                setting->TurnSpeed() * dt));
  if (_rb) {
    // Flat: walking never changes the height.
    _rb->MovePosition(_rb->Position() + direction * (dt * push * setting->MaxMoveSpeedWhenRunning()));
  }
  isRunning_ = true;
  if (Animator* animator = ModelAnimator()) animator->SetSpeed(push);
}

void PlayerJoystickMovement::Stand() {
  isRunning_ = false;
  // Walk leaves the animator at the last push; full speed is restored so that the standing
  // animation is not slowed.
  if (Animator* animator = ModelAnimator()) animator->SetSpeed(1);
}

}  // namespace ml
