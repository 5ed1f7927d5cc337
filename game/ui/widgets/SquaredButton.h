#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class Button;

// A button that is only ever shown or hidden as a whole.
class SquaredButton : public Behaviour {
 public:
  void SetVisible(bool isVisible);
  // Buttons of this kind carry no badge yet.
  void SetBadgeVisible(bool) {}
  Button* GetButton() const { return _button.Get(); }

  void Fields(FieldVisitor& f) override;

 private:
  bool _useTapAnimation = false;
  Ref<Button> _button;
};

}  // namespace ml
