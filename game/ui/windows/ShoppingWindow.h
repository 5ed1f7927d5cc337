#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class Button;
class CanvasGroup;
class StoredCoinArea;

// Shown on the shopping floor: the balance and a button to leave the shop.
class ShoppingWindow : public Behaviour {
 public:
  void OnClickLeaveButton();

  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  Ref<CanvasGroup> _windowCanvasGroup;
  Ref<StoredCoinArea> _storedCoinArea;
  Ref<Button> _leaveButton;
};

}  // namespace ml
