#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ColorPicker.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace ml::test {
namespace {

struct PickerWorld {
  UiTestWorld w;
  ColorPicker* picker;
  Slider* hue;
  Slider* saturation;
  Slider* value;
  Label* hex;
  std::vector<Color> heard;

  Slider* MakeSlider(const char* name) {
    return UiTestWorld::Centered(w.canvas, name, {0, 0}, {400, 60}).GetSceneObject().AddComponent<Slider>();
  }
  PickerWorld() {
    hue = MakeSlider("Hue");
    saturation = MakeSlider("Saturation");
    value = MakeSlider("Value");
    hex = UiTestWorld::Centered(w.canvas, "Hex", {0, 0}, {400, 60}).GetSceneObject().AddComponent<Label>();
    // Placed inactive, so that it wakes up with its parts in place.
    SceneObject* o = SceneObject::Create("Picker", &w.canvas->GetTransform());
    o->SetActive(false);
    picker = o->AddComponent<ColorPicker>();
    picker->SetSliders(hue, saturation, value);
    picker->SetHexLabel(hex);
    o->SetActive(true);
    picker->onValueChanged.AddListener([this](Color c) { heard.push_back(c); });
  }
};

TEST(ColorPicker, SlidersMakeTheColourAndSettingItMovesTheSliders) {
  PickerWorld p;
  p.picker->SetColor({1, 0, 0, 0.5f});
  ASSERT_EQ(p.heard.size(), 1u);
  EXPECT_EQ(p.hex->Text(), "#FF0000");
  EXPECT_FLOAT_EQ(p.saturation->Value(), 1);
  EXPECT_FLOAT_EQ(p.value->Value(), 1);

  // A drag on the hue slider: a third of the way round is green.
  p.hue->SetValue(1.f / 3);
  ASSERT_EQ(p.heard.size(), 2u);
  EXPECT_EQ(p.heard.back().ToHex(false), "#00FF00");
  EXPECT_FLOAT_EQ(p.heard.back().a, 0.5f) << "alpha is the colour's own";
  p.value->SetValue(0.5f);
  EXPECT_EQ(p.picker->GetColor().ToHex(false), "#008000");

  // Set without notice, and a grey keeps the hue where it was.
  p.picker->SetColorWithoutNotify(Color::Gray());
  EXPECT_EQ(p.heard.size(), 3u);
  EXPECT_FLOAT_EQ(p.hue->Value(), 1.f / 3);
  EXPECT_FLOAT_EQ(p.saturation->Value(), 0);
  p.picker->SetColor(Color::Gray());
  EXPECT_EQ(p.heard.size(), 3u) << "the same colour again is no change";
}

}  // namespace
}  // namespace ml::test
