#include "engine/ui/Selectable.h"

#include <cmath>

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
  SetUpdateResting(false);
}

void Selectable::SetTransition(SelectableTransition t) {
  _transition = t;
  SetUpdateResting(false);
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

// Eases a step of the way and lands on the target once within half a
// colour step of it: easing alone stops a float step short for good.
Color Selectable::StepTowards(Color from, Color to, float t) {
  constexpr float LANDED = 0.5f / 255.f;
  const Color c = Color::Lerp(from, to, t);
  const bool near = std::abs(c.r - to.r) <= LANDED && std::abs(c.g - to.g) <= LANDED &&
                    std::abs(c.b - to.b) <= LANDED && std::abs(c.a - to.a) <= LANDED;
  return near ? to : c;
}

// The tint multiplies the target's own colour as it was when tinting began,
// easing towards the state's colour over the fade duration. A selectable
// without a tint has nothing to do each frame until it gets one.
void Selectable::Update() {
  Graphic* g = _targetGraphic.Get();
  if (_transition != SelectableTransition::ColorTint || !g) {
    SetUpdateResting(true);
    return;
  }
  if (!baseKnown_) {
    baseColor_ = g->GetColor();
    baseKnown_ = true;
  }
  const Color target = TintFor();
  if (!(tint_ == target)) {
    const float t = _fadeDuration > 0 ? Mathf::Clamp01(Time::UnscaledDeltaTime() / _fadeDuration) : 1.f;
    tint_ = StepTowards(tint_, target, t);
  }
  g->SetColor(baseColor_ * tint_);
}

}  // namespace ml
