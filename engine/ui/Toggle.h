#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace ml {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it (in a group, a click on the one that
// is on does nothing unless the group allows switching off). The graphic
// (a check mark) is shown while on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* Group() const;
  void SetGroup(ToggleGroup* group);
  Graphic* CheckGraphic() const;
  void SetCheckGraphic(Graphic* g);

  Event<bool> onValueChanged;

  void OnPointerClick(PointerEventData& e) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool _isOn = false;
  Ref<Graphic> _graphic;
  Ref<ToggleGroup> _group;
};

}  // namespace ml
