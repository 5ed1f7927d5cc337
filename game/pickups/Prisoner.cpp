#include "game/pickups/Prisoner.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/core/InGameEvents.h"

namespace ml {

void Prisoner::Fields(FieldVisitor& f) {
  f("_characterType", _characterType);
  f("_moneyValue", _moneyValue);
  f("_charModels", _charModels);
  f("_charPatrol", _charPatrol);
}

void Prisoner::Awake() { InGameEvents::Subscribe(this); }
void Prisoner::OnDestroy() { InGameEvents::Dispose(this); }

void Prisoner::Start() { FetchParts(); }

void Prisoner::FetchParts() {
  _animation = GetComponentInChildren<InteractiveCharAnimation>();
  _trigger = GetComponentInChildren<ml::Collider>();
}

void Prisoner::OnCollisionPlayer() {
  // Met before its first frame (placed in the same frame): find the parts now.
  if (!IsStarted()) FetchParts();
  if (_charPatrol) _charPatrol->StopPatrol();
  if (_charModels) _charModels->SetForward(-GetTransform().Forward());
  if (_trigger) _trigger->SetEnabled(false);
  if (_animation) _animation->SetAnimation(InteractiveCharAnimation::CharAnimation::Idle);
  Haptics::Haptic(HapticType::Failure);
}

}  // namespace ml
