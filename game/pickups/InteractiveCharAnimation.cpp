/*
 * Turns a CharAnimation value into the animator's two bools, and stays subscribed to the in-game
 * events from Awake to OnDestroy.
 */
#include "game/pickups/InteractiveCharAnimation.h"

#include "engine/core/SceneObject.h"
#include "game/core/InGameEvents.h"

namespace ml {

void InteractiveCharAnimation::Awake() {
  InGameEvents::Subscribe(this);
  _animator = GetComponentInChildren<Animator>();
}

void InteractiveCharAnimation::OnDestroy() { InGameEvents::Dispose(this); }

void InteractiveCharAnimation::SetAnimation(CharAnimation animation) {
  Animator* animator = _animator.Get();
  if (!animator) return;
  // Both bools are written on each call, so setting one state also clears the other.
  animator->SetBool(IDLE, animation == CharAnimation::Idle);
  animator->SetBool(WALKING, animation == CharAnimation::Walking);
}

}  // namespace ml
