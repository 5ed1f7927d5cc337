/*
 * Keeps one colour in step with three sliders, a swatch and a hex text. Setting a colour from code
 * moves the sliders silently, while a slider change rebuilds the colour from all three and
 * notifies listeners. Awake attaches the slider listeners, so the sliders have to be wired before
 * it runs.
 */
#include "engine/ui/ColorPicker.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace ml {

void ColorPicker::Fields(FieldVisitor& f) {
  f("_hueSlider", _hueSlider);
  f("_saturationSlider", _saturationSlider);
  f("_valueSlider", _valueSlider);
  f("_preview", _preview);
  f("_hexLabel", _hexLabel);
}

void ColorPicker::SetSliders(Slider* hue, Slider* saturation, Slider* value) {
  _hueSlider = hue;
  _saturationSlider = saturation;
  _valueSlider = value;
}

void ColorPicker::SetPreview(Graphic* preview) { _preview = preview; }

void ColorPicker::SetHexLabel(Label* label) { _hexLabel = label; }

void ColorPicker::Awake() {
  // The listeners hold a Ref and test it, so a slider that outlives the picker does not call into
  // a destroyed one.
  Ref<ColorPicker> self(this);
  for (Slider* s : {_hueSlider.Get(), _saturationSlider.Get(), _valueSlider.Get()}) {
    if (!s) continue;
    s->SetRange(0, 1);
    s->onValueChanged.AddListener([self](float) {
      if (self) self->OnSliderChanged();
    });
  }
  // Nothing has changed here, but the call still moves the sliders and fills the swatch and text
  // from the starting colour.
  Set(color_, false);
}

void ColorPicker::Set(Color c, bool notify) {
  const bool changed = c != color_;
  color_ = c;
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(c, h, s, v);
  settingSliders_ = true;
  // A grey has no hue of its own: the hue slider stays where it was.
  if (_hueSlider && s > 0) _hueSlider->SetValueWithoutNotify(h);
  if (_saturationSlider) _saturationSlider->SetValueWithoutNotify(s);
  if (_valueSlider) _valueSlider->SetValueWithoutNotify(v);
  settingSliders_ = false;
  ShowColor();
  if (notify && changed) onValueChanged.Invoke(color_);
}

void ColorPicker::OnSliderChanged() {
  if (settingSliders_) return;
  const float h = _hueSlider ? _hueSlider->Value() : 0.f;
  const float s = _saturationSlider ? _saturationSlider->Value() : 0.f;
  // A missing value slider counts as full brightness; with 0 every colour would come out black.
  const float v = _valueSlider ? _valueSlider->Value() : 1.f;
  Color c = Color::HSVToRGB(h, s, v);
  // The sliders carry no alpha, so it is taken over from the old colour before that is replaced.
  c.a = color_.a;
  color_ = c;
  ShowColor();
  onValueChanged.Invoke(color_);
}

void ColorPicker::ShowColor() {
  if (_preview) _preview->SetColor({color_.r, color_.g, color_.b, 1.f});
  if (_hexLabel) _hexLabel->SetText(color_.ToHex(false));
}

}  // namespace ml
