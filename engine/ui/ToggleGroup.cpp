/*
 * Tracks member toggles without owning them and, when one reports that it is on, switches the rest
 * off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Toggle.h"

namespace ml {

void ToggleGroup::Fields(FieldVisitor& f) { f("_allowSwitchOff", _allowSwitchOff); }

void ToggleGroup::Register(Toggle& t) {
  if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) { std::erase(toggles_, &t); }

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
  // Walks a copy, since a listener called below may register or unregister toggles and change
  // toggles_ during the loop.
  for (Toggle* t : std::vector<Toggle*>(toggles_)) {
    if (t == &on || !t->IsOn()) continue;
    t->_isOn = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->IsOn(); });
}

}  // namespace ml
