#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"

namespace ml {

class Graphic;

enum class SelectableTransition { None, ColorTint };

// Base of the interactive widgets: the interactable flag (and-ed with the
// canvas groups above), press state, pointer down / up events, and an
// optional colour tint of a target graphic for normal, pressed and
// disabled states.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public ISelectHandler {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  // Interactable here and in every canvas group above, and active.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* g);
  SelectableTransition Transition() const { return _transition; }
  void SetTransition(SelectableTransition t);

  // Raised for presses and releases while interactable (press animations).
  Event<> onPointerDown;
  Event<> onPointerUp;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect() override {}
  void OnDeselect() override {}

  void Fields(FieldVisitor& f) override;
  void Update() override;
  void OnDisable() override;

 private:
  Color TintFor() const;
  static Color StepTowards(Color from, Color to, float t);

  bool _interactable = true;
  SelectableTransition _transition = SelectableTransition::None;
  Ref<Graphic> _targetGraphic;
  Color _normalColor = Color::White();
  Color _pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float _fadeDuration = 0.1f;
  bool pressed_ = false;
  Color tint_ = Color::White();
  Color baseColor_;
  bool baseKnown_ = false;
  // The tint asks each frame; the groups above seldom change.
  mutable CanvasGroup::StateCache groups_;
};

}  // namespace ml
