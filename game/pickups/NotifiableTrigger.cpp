/*
 * Filters trigger contacts by layer mask and passes the entering collider on to the listeners.
 */
#include "game/pickups/NotifiableTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void NotifiableTrigger::Fields(FieldVisitor& f) {
  f("_disableWhenTriggered", _disableWhenTriggered);
  f("_detectableLayer", _detectableLayer);
}

void NotifiableTrigger::OnTriggerEnter(ml::Collider& other) {
  if (_isTriggered) return;
  if (!Layers::Contains(_detectableLayer, other.GetSceneObject().Layer())) return;
  // Set before the listeners run, so a contact raised from inside one is already ignored; objects
  // on other layers do not use up the single shot.
  if (_disableWhenTriggered) _isTriggered = true;
  onTriggered_.Invoke(other);
}

}  // namespace ml
