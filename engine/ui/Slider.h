#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Selectable.h"

namespace ml {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in [min, max] (whole numbers optional), set by code or by
// pressing and dragging along the slider; the fill rectangle stretches and
// the handle moves with the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  float Value() const { return _value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  // Re-clamps the value into the new range (notifying if it changes).
  void SetRange(float min, float max);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool on);
  float NormalizedValue() const;
  void SetNormalizedValue(float n);
  SliderDirection Direction() const { return _direction; }
  void SetDirection(SliderDirection d);
  void SetFillRect(RectTransform* r);
  void SetHandleRect(RectTransform* r);

  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData&) override {}
  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screen);
  bool Reversed() const;
  int AxisIndex() const;

  RectTransform* Track() const;
  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
  SliderDirection _direction = SliderDirection::LeftToRight;
  float _minValue = 0.f;
  float _maxValue = 1.f;
  bool _wholeNumbers = false;
  float _value = 0.f;
};

}  // namespace ml
