/*
 * Holds an on/off state, shows or hides a graphic to match it, and cooperates with an optional
 * group. Clicks and setters go through Set, which may refuse to turn off the last toggle, updates
 * the graphic, lets the group turn the others off and finally raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace ml {

void Toggle::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("_isOn", _isOn);
  f("_graphic", _graphic);
  f("_group", _group);
}

void Toggle::Awake() {
  if (ToggleGroup* g = _group.Get()) g->Register(*this);
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = _group.Get()) g->Unregister(*this);
}

ToggleGroup* Toggle::Group() const { return _group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
  _group = group;
  if (group) {
    group->Register(*this);
    // Joining while on turns off the toggles already on there, and their listeners are told.
    if (_isOn) group->NotifyOn(*this, true);
  }
}

Graphic* Toggle::CheckGraphic() const { return _graphic.Get(); }

void Toggle::SetCheckGraphic(Graphic* g) {
  _graphic = g;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* group = _group.Get();
  // The last toggle on in a group that must keep one stays on.
  if (!on && _isOn && group && !group->AllowSwitchOff() && IsActiveAndEnabled()) {
    bool another = false;
    for (Toggle* t : group->Toggles()) another = another || (t != this && t->_isOn);
    if (!another) return;
  }
  if (on == _isOn) return;
  _isOn = on;
  ShowGraphic();
  // Others go off first, so this toggle's listeners already see the group settled.
  if (on && group) group->NotifyOn(*this, notify);
  if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace ml
