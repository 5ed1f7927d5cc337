/*
 * Moves the floor through its states on two inputs: the start trigger's listener and the
 * ItemBought events that arrive through InGameEvents. Awake collects the items and connects both
 * inputs; OnDestroy withdraws the event subscription.
 */
#include "game/stage/ShoppingFloor.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/pickups/NotifiableTrigger.h"
#include "game/stage/ShoppingItem.h"

namespace ml {

void ShoppingFloor::Fields(FieldVisitor& f) {
  f("_shoppingStartTrigger", _shoppingStartTrigger);
  f("_wallColliders", _wallColliders);
}

void ShoppingFloor::Awake() {
  InGameEvents::Subscribe(this);
  if (SceneObject* walls = _wallColliders.Get()) walls->SetActive(false);
  for (ShoppingItem* item : GetComponentsInChildren<ShoppingItem>()) shoppingItems_.emplace_back(item);
  if (shoppingItems_.empty()) Logger::Error("ShoppingFloor: no ShoppingItem below " + GetSceneObject().Name());
  NotifiableTrigger* trigger = _shoppingStartTrigger.Get();
  if (!trigger) {
    Logger::Error("ShoppingFloor: _shoppingStartTrigger is not set on " + GetSceneObject().Name() +
                  ": the shop can never be entered");
    // The event subscription is already in place here, so sales still count without a start
    // trigger.
    return;
  }
  Ref<ShoppingFloor> self(this);
  trigger->OnTriggered().AddListener([self](Collider&) {
    if (ShoppingFloor* floor = self.Get()) floor->OnStartTriggered();
  });
}

void ShoppingFloor::OnDestroy() { InGameEvents::Dispose(this); }

// Entering happens once: the walls close the floor in behind the character.
void ShoppingFloor::OnStartTriggered() {
  if (state_ != State::Open) return;
  state_ = State::Entered;
  if (SceneObject* walls = _wallColliders.Get()) walls->SetActive(true);
  InGameEvents::Trigger(GameEventType::PlayerEnteredShop);
}

void ShoppingFloor::OnTriggerEvent(GameEventType eventType) {
  if (eventType != GameEventType::ItemBought || state_ == State::Cleared || !AllItemsSold()) return;
  // Set before the announcement, so an ItemBought raised by one of its listeners finds the floor
  // cleared and cannot announce it twice.
  state_ = State::Cleared;
  InGameEvents::Trigger(GameEventType::AllItemBought);
}

// A destroyed item no longer stands on the floor, so it does not hold the
// floor back.
bool ShoppingFloor::AllItemsSold() const {
  for (const Ref<ShoppingItem>& ref : shoppingItems_)
    if (const ShoppingItem* item = ref.Get(); item && !item->IsSold()) return false;
  // An empty list never counts as sold out. Of three items, two sold and one destroyed give true;
  // no items at all give false.
  return !shoppingItems_.empty();
}

}  // namespace ml
