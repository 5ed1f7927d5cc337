/*
 * Keeps a number within a range and mirrors it in the anchors of two rectangles. Later changes
 * from code and from the pointer both go through Set, which clamps, skips equal values, moves the
 * visuals and then raises the event if asked. Pointer positions become a 0 to 1 fraction of the
 * track, then a value through SetNormalizedValue. Direction affects only the mapping between that
 * fraction and the screen, never the value itself.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnumNames.h"

namespace ml {

void Slider::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("_fillRect", _fillRect);
  f("_handleRect", _handleRect);
  f("_direction", _direction);
  f("_minValue", _minValue);
  f("_maxValue", _maxValue);
  f("_wholeNumbers", _wholeNumbers);
  f("_value", _value);
}

void Slider::Awake() {
  // The value may lie outside the range at this point, so it is clamped here without raising
  // onValueChanged.
  _value = ClampValue(_value);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The ends may come in either order, so Clamp gets them sorted; a range of 10 to 0 clamps 12 to
  // 10.
  const float lo = Mathf::Min(_minValue, _maxValue), hi = Mathf::Max(_minValue, _maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return _wholeNumbers ? Mathf::Round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = ClampValue(v);
  if (v == _value) return;
  _value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetRange(float min, float max) {
  _minValue = min;
  _maxValue = max;
  Set(_value, true);
  // Set returns early when the value survives the clamp, yet its fraction has moved: 5 is half of
  // 0 to 10 but a quarter of 0 to 20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  _wholeNumbers = on;
  Set(_value, true);
}

float Slider::NormalizedValue() const {
  return _maxValue == _minValue ? 0.f : Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(_minValue, _maxValue, n)); }

void Slider::SetDirection(SliderDirection d) {
  _direction = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  _fillRect = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  _handleRect = r;
  UpdateVisuals();
}

bool Slider::Reversed() const {
  return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

int Slider::AxisIndex() const {
  return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
}

// The fill grows from the start edge to the value; the handle sits on it.
void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const int axis = AxisIndex();
  if (RectTransform* fill = _fillRect.Get()) {
    Vec2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
    lo[axis] = Reversed() ? 1 - n : 0;
    hi[axis] = Reversed() ? 1 : n;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = _handleRect.Get()) {
    Vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
    lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
    handle->SetAnchors(lo, hi);
  }
}

RectTransform* Slider::Track() const {
  if (RectTransform* fill = _fillRect.Get())
    if (RectTransform* p = fill->ParentRect()) return p;
  if (RectTransform* handle = _handleRect.Get())
    if (RectTransform* p = handle->ParentRect()) return p;
  return GetSceneObject().GetComponent<RectTransform>();
}

void Slider::SetFromPointer(Vec2 screen) {
  RectTransform* track = Track();
  if (!track) return;
  const Rect r = track->GetRect();
  const Vec3 local = track->GetTransform().InverseTransformPoint({screen.x, screen.y, 0});
  const int axis = AxisIndex();
  const float size = r.Size()[axis];
  if (size <= 0) return;
  // With a track starting at -50 and 200 long, local 0 gives 0.25; reversed directions turn it
  // into 0.75. Presses beyond the ends clamp to 0 or 1.
  float n = Mathf::Clamp01((Vec2{local.x, local.y}[axis] - r.Min()[axis]) / size);
  if (Reversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace ml
