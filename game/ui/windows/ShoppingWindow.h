#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Button;
class CanvasGroup;
class StoredCoinArea;

// Shown on the shopping floor: the balance and a button to leave the shop.
// Once the floor is sold out the button goes: there is nothing left to
// leave, and in creative mode the window stays up for the victory shot.
class ShoppingWindow final : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  void OnClickLeaveButton();
  void OnTriggerEvent(GameEventType eventType) override;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<CanvasGroup> _windowCanvasGroup;
  Ref<StoredCoinArea> _storedCoinArea;
  Ref<Button> _leaveButton;
};

}  // namespace ml
