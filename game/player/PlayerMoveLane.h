#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Rigidbody;

// Drives the lane root forward along its own forward axis through its rigid
// body. The character slides sideways inside this moving root; the ground
// collider follows the character's sideways offset.
class PlayerMoveLane : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  bool EnableMovement() const { return enableMovement_; }
  void SetEnableMovement(bool enable) { enableMovement_ = enable; }
  // Movement is allowed and the speed is not zero (as of the last frame).
  bool IsRunning() const { return isRunning_; }
  float CurrentMoveSpeed() const { return _currentMoveSpeed; }
  float AdditionalSpeedMultiplier() const { return _additionalSpeedMultiplier; }

  void SetMoveSpeed(float speed) { _currentMoveSpeed = speed; }
  // Glides the speed there with the default ease; not cancellable.
  void SetMoveSpeedWithTime(float speed, float time);
  // Cancels a pending return to 1 and keeps `value`.
  void SetSpeedMultiplier(float value);
  // `value` at once, held for `time` seconds, then back to 1 over 0.5 s.
  void SetSpeedMultiplierWithTime(float value, float time);

  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;

  static constexpr float MULTIPLIER_RETURN_SECONDS = 0.5f;

 private:
  Ref<Transform> _charTransform;
  Ref<Transform> _groundCollider;
  bool enableMovement_ = false;
  bool isRunning_ = false;
  Ref<Rigidbody> _rb;
  float _currentMoveSpeed = 0;
  float _additionalSpeedMultiplier = 1;
  Tween _speedMultiplierTween;
};

}  // namespace ml
