#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace ml {

class Graphic;
class Label;
class Slider;

// A colour picker panel: hue, saturation and value sliders (each 0..1), a
// preview swatch and the colour's "#RRGGBB" text. Dragging a slider raises
// onValueChanged with the new colour; alpha is kept from the colour set last.
class ColorPicker : public Behaviour {
 public:
  Color GetColor() const { return color_; }
  // Moves the sliders to `c` and raises onValueChanged when the colour changed.
  void SetColor(Color c) { Set(c, true); }
  void SetColorWithoutNotify(Color c) { Set(c, false); }

  // Its parts, as content wires them; set before the picker wakes up.
  void SetSliders(Slider* hue, Slider* saturation, Slider* value);
  void SetPreview(Graphic* preview);
  void SetHexLabel(Label* label);

  Event<Color> onValueChanged;

  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  void Set(Color c, bool notify);
  void OnSliderChanged();
  void ShowColor();

  Ref<Slider> _hueSlider;
  Ref<Slider> _saturationSlider;
  Ref<Slider> _valueSlider;
  Ref<Graphic> _preview;
  Ref<Label> _hexLabel;
  Color color_ = Color::White();
  // Slider writes made by Set itself are not the user's.
  bool settingSliders_ = false;
};

}  // namespace ml
