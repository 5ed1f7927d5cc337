#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class NotifiableTrigger;
class SceneObject;
class ShoppingItem;

// The floor at the end of the course. When the character crosses its start
// trigger the floor closes in and announces PlayerEnteredShop; once every
// item on it is sold it announces AllItemBought, from inside the ItemBought
// dispatch of the last purchase.
class ShoppingFloor : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  enum class State { Open, Entered, Cleared };

  State GetState() const { return state_; }
  const std::vector<Ref<ShoppingItem>>& ShoppingItems() const { return shoppingItems_; }
  bool AllItemsSold() const;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEvent(GameEventType eventType) override;

 private:
  void OnStartTriggered();

  Ref<NotifiableTrigger> _shoppingStartTrigger;
  Ref<SceneObject> _wallColliders;
  std::vector<Ref<ShoppingItem>> shoppingItems_;
  State state_ = State::Open;
};

}  // namespace ml
