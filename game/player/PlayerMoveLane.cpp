/*
 * Moves the lane root by setting its rigid body's velocity on each physics step to the forward
 * axis times speed times multiplier. The setters and their tweens only change those two factors,
 * so a new value takes effect at the next physics step. Update keeps the ground collider under the
 * character and refreshes the running flag. The object listens to game events from Awake until
 * OnDestroy.
 */
#include "game/player/PlayerMoveLane.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/core/InGameEvents.h"

namespace ml {

void PlayerMoveLane::Fields(FieldVisitor& f) {
  f("_charTransform", _charTransform);
  f("_groundCollider", _groundCollider);
}

void PlayerMoveLane::Awake() {
  _rb = GetComponent<Rigidbody>();
  InGameEvents::Subscribe(this);
}

void PlayerMoveLane::OnDestroy() {
  InGameEvents::Dispose(this);
  _speedMultiplierTween.Kill();
}

void PlayerMoveLane::SetMoveSpeedWithTime(float speed, float time) {
  Tweens::To<float>([this] { return _currentMoveSpeed; }, [this](float v) { _currentMoveSpeed = v; }, speed, time)
      .SetTarget(*this);
}

void PlayerMoveLane::SetSpeedMultiplier(float value) {
  // A pending return to 1 has to go first, or it would later overwrite the value set here.
  _speedMultiplierTween.Kill();
  _additionalSpeedMultiplier = value;
}

void PlayerMoveLane::SetSpeedMultiplierWithTime(float value, float time) {
  _additionalSpeedMultiplier = value;
  // A second boost replaces the first and starts its hold afresh, so two returns never write the
  // same field. With value 2 and time 3, the multiplier stays 2 for 3 s and is back at 1 after 3.5
  // s.
  _speedMultiplierTween.Kill();
  _speedMultiplierTween =
      Tweens::To<float>([this] { return _additionalSpeedMultiplier; },
                        [this](float v) { _additionalSpeedMultiplier = v; }, 1.f, MULTIPLIER_RETURN_SECONDS)
          .SetDelay(time)
          .SetEase(Ease::InSine)
          .SetTarget(*this);
}

void PlayerMoveLane::OnTriggerEvent(GameEventType eventType) {
  if (eventType != GameEventType::PlayerDeath && eventType != GameEventType::PlayerEnteredShop) return;
  // Nothing in this class switches the collider on again.
  if (_groundCollider) _groundCollider->GetSceneObject().SetActive(false);
}

void PlayerMoveLane::Update() {
  if (_groundCollider && _charTransform) _groundCollider->SetLocalPosition(_charTransform->LocalPosition());
  // The multiplier is not considered: at multiplier 0 the root stands still, yet this stays true.
  isRunning_ = enableMovement_ && _currentMoveSpeed != 0;
}

void PlayerMoveLane::FixedUpdate() {
  if (!_rb) return;
  // Assigned, not added: the root keeps exactly this velocity (no falling).
  if (enableMovement_ && _currentMoveSpeed != 0) {
    _rb->SetVelocity(GetTransform().Forward() * (_currentMoveSpeed * _additionalSpeedMultiplier));
  } else {
    _rb->SetVelocity(Vec3::Zero());
  }
}

}  // namespace ml
