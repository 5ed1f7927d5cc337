/*
 * Works the debug window's general view in a running level: presets, the coin balance, the data
 * reset, the skins and the language. Preset edits are made through the toggles of other views and
 * then stored, chosen or deleted here, so the tests follow one set of settings from a control into
 * the save file and back to the screen. Where lasting storage matters, the file is read again from
 * the test's own folder and the manager's memory is left out of it.
 */
#include <cstdint>
#include <limits>

#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveSerializer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/config/GameSetting.h"
#include "game/debug/DebugGeneralView.h"
#include "tests/game/debug/DebugGameFixture.h"

namespace ml::test {
namespace {

class DebugGeneralViewTest : public DebugGameTest {
 protected:
  void SetUp() override {
    BootIntoLevel();
    OpenWindow();
  }
  DebugGeneralView* General() { return View<DebugGeneralView>("GeneralView"); }
  InputField* NameInput() { return Get<InputField>(ViewPath("GeneralView", "NameRow/PresetNameInput")); }
  Dropdown* Presets() { return Get<Dropdown>(ViewPath("GeneralView", "PresetDropdown")); }
  std::string Message() { return Get<Label>(ViewPath("GeneralView", "PresetMessage"))->Text(); }
  bool CoinShown() { return Obj("HomeWindow/SafeArea/CoinArea")->ActiveSelf(); }
  // Sets the toggle without opening its tab, so the general view stays the one in use.
  void SetCoinRow(bool on) { Get<Toggle>(ViewPath("UIView", "Coin/Toggle"))->SetIsOn(on); }
  // Picks a preset in the drop-down as a finger would; its list is rebuilt a frame after each sync.
  void Choose(const std::string& name) {
    Frames(1);
    const auto& options = Presets()->Options();
    // A name that is not in the list leaves the selection as it was.
    for (size_t i = 0; i < options.size(); ++i)
      if (options[i]._text == name) Presets()->SetValue(static_cast<int>(i));
  }
  std::vector<std::string> Listed() {
    Frames(1);
    std::vector<std::string> names;
    for (const DropdownOption& o : Presets()->Options()) names.push_back(o._text);
    return names;
  }
  // What a new run would read back.
  PresetSaveData Stored() {
    // Opens the file anew, so a change that was made only in memory does not show up here.
    return SaveSerializer(dataDir / "save.json").Load(SaveDataManager::PresetSaveDataKey, PresetSaveData{});
  }
};

TEST_F(DebugGeneralViewTest, RefusedPresetOperationsSayWhyAndChangeNothing) {
  struct Case {
    const char* name;  // typed before the operation
    void (DebugGeneralView::*operation)();
    const char* message;
  };
  // A name of blanks counts as empty, and one already taken is refused. The default preset is
  // current in every case, and it can be neither overwritten nor deleted.
  const Case cases[] = {
      {"   ", &DebugGeneralView::OnClickCreatePresetButton, DebugGeneralView::EMPTY_NAME_MESSAGE},
      {"", &DebugGeneralView::OnClickCreatePresetButton, DebugGeneralView::EMPTY_NAME_MESSAGE},
      {"Default", &DebugGeneralView::OnClickCreatePresetButton, DebugGeneralView::EXISTS_MESSAGE},
      {"", &DebugGeneralView::OnClickOverwritePresetButton, DebugGeneralView::NOT_EDITABLE_MESSAGE},
      {"", &DebugGeneralView::OnClickDeletePresetButton, DebugGeneralView::NOT_EDITABLE_MESSAGE},
  };
  // A copy taken before the edit, so that a later change to the stored preset can be seen.
  const DebugSettings defaults = Save().PresetData().GetDebugPreset("Default");
  // Leaves an unsaved edit pending. Without it, an overwrite that wrongly went through would store
  // equal values and go unnoticed.
  SetCoinRow(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    NameInput()->SetText(c.name);
    (General()->*c.operation)();
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(Save().PresetData().DebugSettingPresets.size(), 1u);
    EXPECT_EQ(Save().PresetData().CurrentPresetName, "Default");
    EXPECT_TRUE(Save().PresetData().GetDebugPreset("Default") == defaults);
  }
}

TEST_F(DebugGeneralViewTest, CreateOverwriteChooseAndDeleteKeepTheCurrentPresetStoredAndShown) {
  SetCoinRow(false);
  NameInput()->SetText("Footage");
  General()->OnClickCreatePresetButton();
  EXPECT_EQ(Message(), DebugGeneralView::CREATED_MESSAGE);
  EXPECT_EQ(NameInput()->Text(), "");
  EXPECT_EQ(Stored().CurrentPresetName, "Footage");
  // The new preset takes the edited values, with the coin row off, and not the defaults.
  EXPECT_FALSE(Stored().GetDebugPreset("Footage").ShowCoin);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Default", "Footage"}));
  EXPECT_EQ(Presets()->Value(), 1);

  // Overwriting stores the edits and reloads nothing.
  Get<Toggle>(ViewPath("CameraView", "Shake/Toggle"))->SetIsOn(false);
  General()->OnClickOverwritePresetButton();
  EXPECT_EQ(Message(), DebugGeneralView::SAVED_MESSAGE);
  EXPECT_FALSE(Stored().GetDebugPreset("Footage").EnableCamShake);
  // The edit is still in force, so saving did not load older values over it.
  EXPECT_FALSE(DebugWindow::EditingSettings.EnableCamShake);

  // Choosing applies the chosen preset's values.
  Choose("Default");
  // The choice itself is stored, so the next run starts with the same preset.
  EXPECT_EQ(Stored().CurrentPresetName, "Default");
  EXPECT_TRUE(CoinShown());
  Choose("Footage");
  // The coin area follows the presets in turn: shown by the default one, hidden again by the one
  // created with the row off.
  EXPECT_FALSE(CoinShown());

  // Deleting the current one returns every view to the default preset.
  General()->OnClickDeletePresetButton();
  EXPECT_EQ(Message(), DebugGeneralView::DELETED_MESSAGE);
  EXPECT_EQ(Stored().CurrentPresetName, "Default");
  EXPECT_EQ(Stored().DebugSettingPresets.count("Footage"), 0u);
  EXPECT_TRUE(CoinShown());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Default"}));
  // The index was 1 in a list of two; with one entry left it has to fall back to 0.
  EXPECT_EQ(Presets()->Value(), 0) << "the shown index stays inside the list";
}

TEST_F(DebugGeneralViewTest, TwoOperationsInQuickSuccessionRestartTheMessagePulse) {
  Transform& message = Obj(ViewPath("GeneralView", "PresetMessage"))->GetTransform();
  // The default preset is current, so both operations are refused, but a refusal shows its message
  // and pulses it too.
  General()->OnClickOverwritePresetButton();
  Frames(3);
  EXPECT_GT(message.LocalScale().x, 1.f);
  General()->OnClickDeletePresetButton();
  // Checked before another frame runs: the second message has to start from scale 1. Starting from
  // the enlarged scale could leave the text too big when the pulse ends.
  EXPECT_EQ(message.LocalScale().x, 1.f) << "rewound to the rest scale";
  Seconds(0.5f);
  EXPECT_EQ(message.LocalScale().x, 1.f);
}

TEST_F(DebugGeneralViewTest, TheCoinInputTakesWholeNonNegativeNumbersAndClampsHugeOnes) {
  struct Case {
    const char* text;
    int32_t balance;   // after the edit
    const char* left;  // text left in the input
  };
  // A refused text stays in the input and the balance stays at 10, while an accepted one empties
  // the input. Zero is accepted, and 99999999999 is over the 32-bit limit, so it becomes
  // 2147483647.
  const Case cases[] = {
      {"-5", 10, "-5"},
      {"abc", 10, "abc"},
      {"12x", 10, "12x"},
      {"250", 250, ""},
      {"99999999999", std::numeric_limits<int32_t>::max(), ""},
      {"0", 0, ""},
  };
  InputField* input = Get<InputField>(ViewPath("GeneralView", "CoinInput"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case starts again from 10, a value that none of the accepted texts produces.
    Save().Data().StoredCoin = 10;
    input->SetText(c.text);
    General()->OnCoinValueEndEdit();
    EXPECT_EQ(Save().Data().StoredCoin, c.balance);
    EXPECT_EQ(input->Text(), c.left);
    // The label is compared only after an accepted edit, which has to refresh it.
    if (c.balance != 10) {
      EXPECT_EQ(Get<Label>("HomeWindow/SafeArea/CoinArea/Text")->Text(), std::to_string(c.balance));
    }
  }
}

// As on the desktop: a tap on the field, digits from the keyboard, Enter.
TEST_F(DebugGeneralViewTest, ABalanceTypedIntoTheCoinFieldIsSetOnEnter) {
  Save().Data().StoredCoin = 10;
  Platform& platform = game->GetRuntime()->GetPlatform();
  // The corners read below depend on a finished layout, which is run here by hand.
  game->GetRuntime()->Ui().Layout();
  Vec3 c[4];
  Get<RectTransform>(ViewPath("GeneralView", "CoinInput"))->GetWorldCorners(c);
  // Corners 0 and 2 lie opposite each other, so their average is the middle of the field.
  const Vec2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  platform.Pointers().Push({PointerEventType::Down, centre});
  // Press and release come in separate frames, like a real tap.
  Frames(1);
  platform.Pointers().Push({PointerEventType::Up, centre});
  Frames(1);
  ASSERT_TRUE(Get<InputField>(ViewPath("GeneralView", "CoinInput"))->IsFocused());
  // All three inputs arrive in one frame and have to be handled in order: 2500 loses its last
  // digit to the backspace, and Enter then sets 250.
  platform.PushTyped({TypedInput::Kind::Text, "2500"});
  platform.PushTyped({TypedInput::Kind::Backspace, {}});
  platform.PushTyped({TypedInput::Kind::Enter, {}});
  Frames(1);
  EXPECT_EQ(Save().Data().StoredCoin, 250);
}

TEST_F(DebugGeneralViewTest, ACancelledCoinEditChangesNothing) {
  InputField* input = Get<InputField>(ViewPath("GeneralView", "CoinInput"));
  Save().Data().StoredCoin = 10;
  input->SetText("300");
  input->ActivateInputField();
  input->Insert("0");
  input->Cancel();
  // Ending an edit normally sets the balance, so with 300 back in the field a cancel treated as an
  // ordinary end would give 300 instead of 10.
  ASSERT_EQ(input->Text(), "300") << "the text from before the edit, which would parse";
  EXPECT_EQ(Save().Data().StoredCoin, 10);
}

TEST_F(DebugGeneralViewTest, ResetAllDataWipesProgressAndPreferencesButKeepsThePresets) {
  Save().Data().StoredCoin = 500;
  Save().Data().ClearCount = 4;
  // Progress and preferences are written to disk first, so the reset has stored values to wipe as
  // well as those in memory.
  Save().Save();
  Preferences::Current().SetInt("SomeSetting", 3);
  Preferences::Current().Save();
  General()->OnClickResetAllDataButton();
  // The reset reloads the main scene, and the wait ends at the next course announced after the
  // click.
  ASSERT_TRUE(UntilStageLoaded());
  EXPECT_EQ(Save().Data().StoredCoin, 0);
  EXPECT_EQ(Save().Data().ClearCount, 0);
  EXPECT_FALSE(Preferences::Current().HasKey("SomeSetting"));
  // A second object reads the preferences file itself, since the current one could be empty while
  // the file still held the key.
  EXPECT_FALSE(Preferences(dataDir / "prefs.json").HasKey("SomeSetting"));
  const SaveData onDisk = SaveSerializer(dataDir / "save.json").Load(SaveDataManager::SaveDataKey, SaveData{});
  EXPECT_EQ(onDisk.StoredCoin, 0);
  EXPECT_EQ(onDisk.ClearCount, 0);
  // Presets share the save file with the progress but have their own key, so wiping one must leave
  // the other.
  EXPECT_EQ(Stored().DebugSettingPresets.count("Default"), 1u);
}

TEST_F(DebugGeneralViewTest, UnlockAllSkinsUnlocksEveryKeyboardSkin) {
  General()->OnClickUnlockAllSkinButton();
  const size_t n = GameSetting::Skin()->KeyboardSkins().size();
  // With a single skin the test would say little about unlocking all of them.
  ASSERT_GT(n, 1u);
  const std::vector<int32_t>& unlocked = Save().Data().UnlockedKeyboardSkins;
  ASSERT_EQ(unlocked.size(), n);
  // Skins are stored by index, in order and without repeats, so entry i holds i.
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(unlocked[i], static_cast<int32_t>(i));
}

TEST_F(DebugGeneralViewTest, TheLanguageListHoldsTheEnabledLanguagesAndSwitchesThem) {
  Dropdown* languages = Get<Dropdown>(ViewPath("GeneralView", "LanguageDropdown"));
  const std::vector<std::string>& enabled = Localization::Current().EnabledLanguages();
  // Switching to index 1 needs a second language.
  ASSERT_GE(enabled.size(), 2u);
  ASSERT_EQ(languages->Options().size(), enabled.size());
  for (size_t i = 0; i < enabled.size(); ++i) EXPECT_EQ(languages->Options()[i]._text, enabled[i]);
  EXPECT_EQ(languages->Options()[languages->Value()]._text, Localization::Current().CurrentLanguage());
  languages->SetValue(1);
  EXPECT_EQ(Localization::Current().CurrentLanguage(), enabled[1]);
  // Leaves the first enabled language selected, not the one switched to above.
  Localization::Current().SetCurrentLanguage(enabled[0]);
}

}  // namespace
}  // namespace ml::test
