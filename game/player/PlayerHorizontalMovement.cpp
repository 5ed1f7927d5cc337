/*
 * Turns horizontal touch drags into sideways movement of the character. Update first lets Steer
 * set the wanted local x and the wanted model rotation, then Glide moves both part of the way
 * there. Those two stored targets are the only link between the steps, so the character keeps
 * gliding after the drag has ended. LateUpdate comes after the glide and fits the height to the
 * ground. While movement is disabled only the height is still adjusted.
 */
#include "game/player/PlayerHorizontalMovement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/player/GroundDetection.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerSetting.h"

namespace ml {

void PlayerHorizontalMovement::Fields(FieldVisitor& f) {
  f("_disToWall", _disToWall);
  f("_charModel", _charModel);
}

void PlayerHorizontalMovement::Awake() {
  _groundDetection = GetComponent<GroundDetection>();
  _requiredMovePos = GetTransform().LocalPosition();
  // The authored rotation is the base that each tilt is added to and that the model returns to
  // without a drag.
  if (_charModel) _defaultLocalRot = _charModel->LocalRotation();
}

void PlayerHorizontalMovement::Update() {
  if (!enableMovement_) {
    // Steering resumes from wherever the character is, without a jump.
    _requiredMovePos = GetTransform().LocalPosition();
    return;
  }
  Steer();
  Glide();
}

void PlayerHorizontalMovement::Steer() {
  const InputManager* input = InputManager::Instance();
  // Without a moving drag only the model straightens; the wanted x stays, so a glide under way
  // still finishes.
  const bool dragging =
      allowInput_ && input && input->PressedExceptGui() && input->TouchPhase() == ScreenTouchPhase::Moved;
  if (!dragging) {
    _requiredRot = _defaultLocalRot;
    return;
  }
  const float screenWidth = Platform::Current().ScreenSize().x;
  // Dividing by the width makes steering independent of resolution: 108 pixels on a 1080 wide
  // screen give 0.1. An unknown width counts as no movement instead of dividing by zero.
  TakeDrag(screenWidth > 0 ? input->DeltaPosition().x / screenWidth : 0.f);
}

void PlayerHorizontalMovement::TakeDrag(float deltaX) {
  const auto setting = PlayerSetting::Character();
  const float step = deltaX * setting->HMoveSpeedOnGround();
  const float disLimit = setting->HMoveDisLimitOnGround();
  const float rightLimit = WallLimit(1.f, disLimit);
  const float leftLimit = WallLimit(-1.f, disLimit);
  const float moved = _requiredMovePos.x + step;
  if (moved > rightLimit) {
    _requiredMovePos.x = rightLimit;
  } else if (moved < leftLimit) {
    _requiredMovePos.x = leftLimit;
  } else {
    _requiredMovePos.x = moved;
  }
  const Vec3 e = _defaultLocalRot.EulerAngles();
  const float tilt = setting->CharRotLimitYOnGround();
  _requiredRot = Quat::Euler(e.x, deltaX > 0 ? e.y + tilt : e.y - tilt, e.z);
}

float PlayerHorizontalMovement::WallLimit(float side, float disLimit) const {
  const Transform& t = GetTransform();
  RaycastHit hit;
  // The ray starts above the feet and sees only solid colliders on the ground layer, so triggers
  // never narrow the course.
  const bool wall = Physics::Raycast(t.Position() + t.Up() * WALL_RAY_HEIGHT, t.Right() * side, hit, WALL_RAY_LENGTH,
                                     Layers::Bit(Layers::GROUND), QueryTriggerInteraction::Ignore);
  // The side's sign pulls the limit inward on both sides: with a clearance of 0.4, a wall at x 3
  // gives 2.6 on the right and one at -3 gives -2.6 on the left.
  return wall ? hit.point.x - side * _disToWall : side * disLimit;
}

void PlayerHorizontalMovement::Glide() {
  Transform& t = GetTransform();
  const auto setting = PlayerSetting::Character();
  // The clamp keeps a long frame from overshooting. With a smoothness of 10, a 0.02 s frame closes
  // 0.2 of the gap, while a 0.5 s frame would give 5 and so lands exactly on the target.
  const float k = Mathf::Clamp(Time::DeltaTime() * setting->HMoveSmoothnessOnGround(), 0.f, 1.f);
  Vec3 p = t.LocalPosition();
  p.x += (_requiredMovePos.x - p.x) * k;
  t.SetLocalPosition(p);
  // The turn limit is per frame, not per second.
  if (_charModel)
    _charModel->SetLocalRotation(
        Quat::RotateTowards(_charModel->LocalRotation(), _requiredRot, setting->CharRotSpeedYOnGround()));
}

void PlayerHorizontalMovement::LateUpdate() {
  // Off the ground the height is left alone, so whatever else moves the character vertically keeps
  // control.
  if (!_groundDetection || !_groundDetection->OnGround()) return;
  Transform& t = GetTransform();
  Vec3 p = t.Position();
  p.y = _groundDetection->GroundPos().y;
  t.SetPosition(p);
}

}  // namespace ml
