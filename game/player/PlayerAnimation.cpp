/*
 * Sets the animator's parameters each frame from what the character is doing: PlayerCore tells
 * whether it is shopping, the lane and joystick movers whether it runs, and the stack whether it
 * carries piles. PlayerCore also calls SetAnimation directly for gambling reactions. Events bring
 * in the animator of a new model and start the happy idle.
 */
#include "game/player/PlayerAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/core/AnimatorExtension.h"
#include "game/core/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerMoveLane.h"

namespace ml {

void PlayerAnimation::Fields(FieldVisitor& f) { f("_animator", _animator); }

void PlayerAnimation::Awake() {
  _core = GetComponent<PlayerCore>();
  _laneMovement = GetComponentInParent<PlayerMoveLane>();
  _joystickMovement = GetComponent<PlayerJoystickMovement>();
  InGameEvents::Subscribe(this);
}

void PlayerAnimation::OnDestroy() { InGameEvents::Dispose(this); }

void PlayerAnimation::Update() {
  // Nothing is touched before the level starts, though the character stands.
  if (!GameManager::LevelStarted) return;
  const bool shopping = _core && _core->IsShopping();
  const bool laneRunning = _laneMovement && _laneMovement->IsRunning();
  if (shopping) {
    SetAnimation(_joystickMovement && _joystickMovement->IsRunning() ? CharAnimation::Running : CharAnimation::Idle);
  } else if (laneRunning) {
    // With neither shopping nor lane running, the body pose is left as last set, so a gambling
    // reaction set by PlayerCore is not overwritten here.
    SetAnimation(CharAnimation::Running);
  }
  const CharacterStackPool* stack = _core ? _core->StackPool() : nullptr;
  const bool carrying = stack && stack->CurrentStackCount() > 0 && (shopping || laneRunning);
  SetAnimation(carrying ? CharArmsAnimation::ArmsCarrying : CharArmsAnimation::None);
}

// Writes all five bools on each call, so at most one is true; Victory clears them all and fires a
// trigger instead.
void PlayerAnimation::SetAnimation(CharAnimation a) {
  if (!_animator) return;
  _animator->SetBool("Idle", a == CharAnimation::Idle);
  _animator->SetBool("Running", a == CharAnimation::Running);
  _animator->SetBool("HappyIdle", a == CharAnimation::HappyIdle);
  _animator->SetBool("GamblingWin", a == CharAnimation::GamblingWin);
  _animator->SetBool("GamblingLose", a == CharAnimation::GamblingLose);
  if (a == CharAnimation::Victory) AnimatorExtension::SetTriggerOneFrame(*_animator, *this, "Victory");
}

void PlayerAnimation::SetAnimation(CharArmsAnimation a) {
  if (_animator) _animator->SetBool("ArmsCarrying", a == CharArmsAnimation::ArmsCarrying);
}

void PlayerAnimation::SetAnimation(CharUpperBodyAnimation) {}

void PlayerAnimation::OnTriggerEvent(GameEventType eventType) {
  if (eventType == GameEventType::AllItemBought) {
    SetAnimation(CharAnimation::HappyIdle);
  } else if (eventType == GameEventType::CharSkinLoaded) {
    // A new model brings its own animator, so the old reference is replaced.
    _animator = GetComponentInChildren<Animator>();
  }
}

}  // namespace ml
