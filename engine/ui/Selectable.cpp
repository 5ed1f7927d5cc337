#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEnumNames.h"

namespace ml {

void Selectable::Fields(FieldVisitor& f) {
  f("_interactable", _interactable);
  f("_transition", _transition);
  f("_targetGraphic", _targetGraphic);
  f("_normalColor", _normalColor);
  f("_pressedColor", _pressedColor);
  f("_disabledColor", _disabledColor);
  f("_fadeDuration", _fadeDuration);
}

Graphic* Selectable::TargetGraphic() const { return _targetGraphic.Get(); }

void Selectable::SetTargetGraphic(Graphic* g) {
  _targetGraphic = g;
  baseKnown_ = false;
}

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && groups_.Get(GetSceneObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  onPointerDown.Invoke();
}

void Selectable::OnPointerUp(PointerEventData&) {
  const bool was = pressed_;
  pressed_ = false;
  if (was) onPointerUp.Invoke();
}

void Selectable::OnDisable() { pressed_ = false; }

Color Selectable::TintFor() const {
  if (!IsInteractable()) return _disabledColor;
  return pressed_ ? _pressedColor : _normalColor;
}

// The tint multiplies the target's own colour as it was when tinting began,
// easing towards the state's colour over the fade duration.
void Selectable::Update() {
  if (_transition != SelectableTransition::ColorTint) return;
  Graphic* g = _targetGraphic.Get();
  if (!g) return;
  if (!baseKnown_) {
    baseColor_ = g->GetColor();
    baseKnown_ = true;
  }
  const Color target = TintFor();
  const float t = _fadeDuration > 0 ? Mathf::Clamp01(Time::UnscaledDeltaTime() / _fadeDuration) : 1.f;
  tint_ = Color::Lerp(tint_, target, t);
  g->SetColor(baseColor_ * tint_);
}

}  // namespace ml
