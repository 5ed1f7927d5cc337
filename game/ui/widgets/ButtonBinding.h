#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace ml {

// Binds a button's click to a handler of `owner`; the handler is skipped
// once the owner is gone (windows and buttons die with the same scene, in
// either order).
template <class Owner>
void BindClick(Button* button, Owner& owner, void (Owner::*handler)()) {
  if (!button) return;
  Ref<Owner> self(&owner);
  button->onClick.AddListener([self, handler] {
    if (Owner* o = self.Get()) (o->*handler)();
  });
}

}  // namespace ml
