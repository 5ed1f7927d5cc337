#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace ml {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching off is
// allowed).
class ToggleGroup : public Behaviour {
 public:
  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }

  void Register(Toggle& t);
  void Unregister(Toggle& t);
  // Turns the others off after `t` turned on.
  void NotifyOn(Toggle& t, bool notify);
  bool AnyTogglesOn() const;
  const std::vector<Toggle*>& Toggles() const { return toggles_; }

  void Fields(FieldVisitor& f) override;

 private:
  bool _allowSwitchOff = false;
  std::vector<Toggle*> toggles_;
};

}  // namespace ml
