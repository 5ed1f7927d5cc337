/*
 * Drives the widgets through their setters and through simulated taps and keys, with listeners
 * that record which changes were announced. Each test builds its own world with the default 1080 ×
 * 1920 screen, where the scale is 1, so a centered element lies around (540, 960) and its size is
 * in pixels. A tap runs one frame for the press and one for the release, so its effect can be
 * checked on the next line.
 */
#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace ml::test {
namespace {

TEST(Slider, ClampsAndNotifiesOnlyWhenAsked) {
  UiTestWorld w;
  RectTransform& track = UiTestWorld::Centered(w.canvas, "Slider", {0, 0}, {400, 40});
  track.GetSceneObject().AddComponent<Image>();
  auto* slider = track.GetSceneObject().AddComponent<Slider>();
  RectTransform& fill = UiTestWorld::Element(&track.GetSceneObject(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  slider->SetFillRect(&fill);
  slider->SetRange(10, 20);
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  // The order matters, as each set starts from the value the one before left. 25 is clamped to 20
  // and announced, -3 is clamped to 10 silently, and the final 12.5 is already there, so asking
  // for notice brings none.
  const struct {
    float set, expected;
    bool notify;
  } cases[] = {{15, 15, true}, {25, 20, true}, {-3, 10, false}, {12.5f, 12.5f, false}, {12.5f, 12.5f, true}};
  for (const auto& c : cases) {
    c.notify ? slider->SetValue(c.set) : slider->SetValueWithoutNotify(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected);
  }
  EXPECT_EQ(heard, (std::vector<float>{15, 20}));  // the last set changed nothing
  // The fill follows silent sets too: (12.5 - 10) / (20 - 10) = 0.25.
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);

  // Switching the mode rounds the value already held, without another set.
  slider->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->Value(), 12.f);  // 12.5 rounds to even
  // Pressing three quarters along the track sets the value there.
  w.Tap({540 - 200 + 300, 960});
  // The track spans x 340 to 740 and the tap is at 640, so 300 / 400 of the range gives 17.5,
  // which rounds to the even 18.
  EXPECT_FLOAT_EQ(slider->Value(), 18.f);
}

TEST(Dropdown, CaptionShowsTheChosenOptionAndTheListPicks) {
  UiTestWorld w;
  RectTransform& root = UiTestWorld::Centered(w.canvas, "Language", {0, 0}, {400, 100});
  root.GetSceneObject().AddComponent<Image>();
  auto* dropdown = root.GetSceneObject().AddComponent<Dropdown>();
  auto* caption =
      UiTestWorld::Centered(&root.GetSceneObject(), "Caption", {}, {400, 100}).GetSceneObject().AddComponent<Label>();
  // Template: a list under the field with one item (a toggle and its label).
  RectTransform& tmpl =
      UiTestWorld::Element(&root.GetSceneObject(), "Template", {0, 0}, {1, 0}, {0.5f, 1}, {}, {0, 300});
  RectTransform& item = UiTestWorld::Element(&tmpl.GetSceneObject(), "Item", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 100});
  item.GetSceneObject().AddComponent<Image>();
  item.GetSceneObject().AddComponent<Toggle>();
  auto* itemLabel =
      UiTestWorld::Centered(&item.GetSceneObject(), "Text", {}, {400, 100}).GetSceneObject().AddComponent<Label>();
  dropdown->SetCaptionText(caption);
  dropdown->SetTemplate(&tmpl);
  dropdown->SetItemText(itemLabel);
  tmpl.GetSceneObject().SetActive(false);
  // The caption is already connected, so the first option shows as soon as the options arrive.
  dropdown->AddOptions({"English", "Japanese", "German"});
  EXPECT_EQ(caption->Text(), "English");

  std::vector<int> heard;
  dropdown->onValueChanged.AddListener([&](int v) { heard.push_back(v); });
  dropdown->SetValueWithoutNotify(2);
  EXPECT_EQ(caption->Text(), "German");
  dropdown->SetValue(7);  // clamped to the last option, already chosen
  EXPECT_TRUE(heard.empty());

  w.Tap({540, 960});
  ASSERT_TRUE(dropdown->IsExpanded());
  // The second item of the list (rows of 100 below the field) picks Japanese.
  w.Tap({540, 960 - 50 - 150});
  // The field's lower edge is at 960 - 50 = 910, so the second row covers 810 down to 710 and the
  // tap at 760 hits its middle.
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_EQ(caption->Text(), "Japanese");
  EXPECT_EQ(heard, (std::vector<int>{1}));

  // A tap outside the open list closes it without a change.
  w.Tap({540, 960});
  ASSERT_TRUE(dropdown->IsExpanded());
  // Clear of the field and the list, which both lie between x 340 and 740.
  w.Tap({50, 1800});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 1);
}

TEST(Toggle, GroupKeepsOneOnAndWithoutNotifyStaysQuiet) {
  UiTestWorld w;
  auto* group = w.canvas->AddComponent<ToggleGroup>();
  Toggle* toggles[3];
  int changes = 0;
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = &UiTestWorld::Centered(w.canvas, "T", {}, {10, 10}).GetSceneObject();
    toggles[i] = o->AddComponent<Toggle>();
    toggles[i]->SetGroup(group);
    toggles[i]->onValueChanged.AddListener([&](bool) { ++changes; });
  }
  toggles[0]->SetIsOn(true);
  toggles[1]->SetIsOn(true);
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_EQ(changes, 3);       // 0 on, 1 on, 0 off
  toggles[1]->SetIsOn(false);  // the last one on stays on
  EXPECT_TRUE(toggles[1]->IsOn());
  // The silence covers the whole group: toggle 1 is switched off by this call, yet its listener is
  // not called either.
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(toggles[1]->IsOn());
  EXPECT_EQ(changes, 3);
}

TEST(InputField, EditsEndWithEndEditAndCancelRestores) {
  UiTestWorld w;
  RectTransform& rt = UiTestWorld::Centered(w.canvas, "Coins", {}, {400, 100});
  rt.GetSceneObject().AddComponent<Image>();
  auto* field = rt.GetSceneObject().AddComponent<InputField>();
  field->SetContentType(InputContentType::IntegerNumber);
  field->SetCharacterLimit(4);
  field->SetText("12");
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

  w.Tap({540, 960});
  ASSERT_TRUE(field->IsFocused());
  w.ui.Events().SendText("3a-456");
  // Typed text is added after "12". The letter is refused, and so is a minus sign that is not in
  // front; 3 and 4 fill the limit of four, so 5 and 6 are dropped.
  EXPECT_EQ(field->Text(), "1234");
  w.ui.Events().SendKey(UiKey::Escape);
  // Back to the text from before this edit. The end of the edit is still announced, with the
  // restored "12", which is the first entry in the list checked below.
  EXPECT_EQ(field->Text(), "12");
  EXPECT_TRUE(field->WasCanceled());

  w.Tap({540, 960});
  w.ui.Events().SendText("9");
  w.Tap({50, 50});  // a tap elsewhere ends the edit
  EXPECT_FALSE(field->IsFocused());
  // The flag describes the latest edit only, so the earlier Escape no longer shows.
  EXPECT_FALSE(field->WasCanceled());
  EXPECT_EQ(ended, (std::vector<std::string>{"12", "129"}));
}

}  // namespace
}  // namespace ml::test
