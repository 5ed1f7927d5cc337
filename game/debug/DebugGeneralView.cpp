/*
 * Drives the preset, language, coin, skin and wipe controls by editing the save record and
 * announcing preset changes through DebugEventType events. Awake subscribes and attaches the
 * listeners, Start schedules a delayed sync, and a NeedsSyncSettings event runs the same
 * SyncSettings. The preset handlers share one path: change the store, save it, then raise the
 * event, so that listeners meet a record already saved. The settings under edit live in
 * DebugWindow::EditingSettings; this code hands them to the store without changing them. Without a
 * save manager the preset handlers do nothing.
 */
#include "game/debug/DebugGeneralView.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/BehaviourExtensions.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/core/flow/GameManager.h"
#include "game/debug/DebugWindow.h"
#include "game/ui/widgets/ButtonBinding.h"
#include "game/ui/windows/StoredCoinArea.h"

namespace ml {
namespace {

// An empty string counts as blank too, since all_of is true on an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which bytes of non-ASCII text can
// be where char is signed.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A whole number of digits with an optional sign. Beyond the balance's
// range it clamps rather than wraps; anything else is refused.
bool ParseCoinValue(const std::string& text, int32_t& out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes a minus but no plus, so a leading plus is stepped over here.
  if (first != last && *first == '+') ++first;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  // Refuses trailing text such as "12a", as well as an empty field or a lone "+". On overflow
  // from_chars still moves end past all the digits, so a number that is merely too long gets
  // through to the clamp below.
  if (end != last || first == last) return false;
  if (ec == std::errc::result_out_of_range) {
    // Too large even for int64_t: a negative number is refused like any other negative, a positive
    // one becomes 2147483647.
    if (*first == '-') return false;
    value = std::numeric_limits<int32_t>::max();
  } else if (ec != std::errc{}) {
    return false;
  }
  if (value < 0) return false;
  // Catches what fits 64 bits but not 32: 3000000000 becomes 2147483647 instead of wrapping to a
  // negative balance.
  out = static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
  return true;
}

// Points into the manager's own data, so edits through it change the live record; SavePresets must
// follow to store them. Null when there is no manager.
PresetSaveData* Presets() {
  SaveDataManager* m = SaveDataManager::Instance();
  return m ? &m->PresetData() : nullptr;
}

void SavePresets() {
  if (SaveDataManager* m = SaveDataManager::Instance()) m->SavePresetData();
}

bool IsDefaultCurrent(const PresetSaveData& presets) {
  return presets.CurrentPresetName == DebugWindow::DefaultPresetName;
}

}  // namespace

void DebugGeneralView::Fields(FieldVisitor& f) {
  f("_presetNameInput", _presetNameInput);
  f("_presetDropdown", _presetDropdown);
  f("_presetOperationMessage", _presetOperationMessage);
  f("_langDropdown", _langDropdown);
  f("_coinValueInput", _coinValueInput);
  f("_createPresetButton", _createPresetButton);
  f("_overwritePresetButton", _overwritePresetButton);
  f("_deletePresetButton", _deletePresetButton);
  f("_unlockAllSkinButton", _unlockAllSkinButton);
  f("_resetAllDataButton", _resetAllDataButton);
}

void DebugGeneralView::Awake() {
  InGameEvents::Subscribe(this);
  BindControls();
}

void DebugGeneralView::OnDestroy() { InGameEvents::Dispose(this); }

void DebugGeneralView::BindControls() {
  BindClick(_createPresetButton.Get(), *this, &DebugGeneralView::OnClickCreatePresetButton);
  BindClick(_overwritePresetButton.Get(), *this, &DebugGeneralView::OnClickOverwritePresetButton);
  BindClick(_deletePresetButton.Get(), *this, &DebugGeneralView::OnClickDeletePresetButton);
  BindClick(_unlockAllSkinButton.Get(), *this, &DebugGeneralView::OnClickUnlockAllSkinButton);
  BindClick(_resetAllDataButton.Get(), *this, &DebugGeneralView::OnClickResetAllDataButton);
  // The widgets hold these listeners, so each one captures a Ref and tests it before calling into
  // the view.
  Ref<DebugGeneralView> self(this);
  if (Dropdown* presets = _presetDropdown.Get()) {
    Ref<Dropdown> dropdown(presets);
    presets->onValueChanged.AddListener([self, dropdown](int) {
      if (self && dropdown) self->OnPresetDropdownValueChanged(*dropdown);
    });
  }
  if (Dropdown* languages = _langDropdown.Get()) {
    Ref<Dropdown> dropdown(languages);
    languages->onValueChanged.AddListener([self, dropdown](int) {
      if (self && dropdown) self->OnLangDropdownValueChanged(*dropdown);
    });
  }
  if (_coinValueInput) {
    _coinValueInput->onEndEdit.AddListener([self](const std::string&) {
      if (self) self->OnCoinValueEndEdit();
    });
  }
}

void DebugGeneralView::Start() {
  // After a main-scene reload the window is not shown again: the view
  // catches up with the record by itself.
  BehaviourExtensions::ExecWithDelay(*this, RESYNC_DELAY, [self = Ref<DebugGeneralView>(this)] {
    // The delayed call tests both the view and whether the window has settings under edit, as
    // either may be missing by then.
    if (self && DebugWindow::HasEditingSettings) self->SyncSettings();
  });
}

void DebugGeneralView::OnTriggerEvent(DebugEventType eventType) {
  if (eventType == DebugEventType::NeedsSyncSettings) SyncSettings();
}

void DebugGeneralView::SyncSettings() {
  Logger::Info("DEBUG GENERAL VIEW --> Sync Settings");
  // Only the preset list waits for the next frame; the language list below is filled at once.
  BehaviourExtensions::ExecNextFrame(*this, [self = Ref<DebugGeneralView>(this)] {
    if (self) self->RefreshPresetDropdownOptions();
  });
  Dropdown* languages = _langDropdown.Get();
  if (!languages) return;
  Localization& locale = Localization::Current();
  const std::vector<std::string>& names = locale.EnabledLanguages();
  languages->ClearOptions();
  languages->AddOptions(names);
  const auto it = std::find(names.begin(), names.end(), locale.CurrentLanguage());
  // The index is the distance from the start of the list: with the current language third, it is
  // 2. A language that is not in the list selects entry 0.
  languages->SetValue(it == names.end() ? 0 : static_cast<int>(it - names.begin()));
  languages->RefreshShownValue();
}

void DebugGeneralView::RefreshPresetDropdownOptions() {
  Dropdown* dropdown = _presetDropdown.Get();
  const PresetSaveData* presets = Presets();
  if (!dropdown || !presets) return;
  dropdown->ClearOptions();
  std::vector<std::string> names;
  int current = 0;
  for (const auto& [name, settings] : presets->DebugSettingPresets) {
    // The size before push_back is the index this name is about to get. If no preset carries the
    // current name, entry 0 is shown.
    if (name == presets->CurrentPresetName) current = static_cast<int>(names.size());
    names.push_back(name);
  }
  dropdown->AddOptions(names);
  // Notifying here would run OnPresetDropdownValueChanged, which saves the presets and raises
  // PresetChanged although nobody chose anything.
  dropdown->SetValueWithoutNotify(current);
  dropdown->RefreshShownValue();
}

void DebugGeneralView::ShowPresetOperationMessage(const std::string& text) {
  Label* label = _presetOperationMessage.Get();
  if (!label) return;
  label->SetText(text);
  Transform& t = label->GetSceneObject().GetTransform();
  // Rewinding first puts the label back to its resting scale. Otherwise a second message during
  // the pulse would start from an enlarged label and return to that size. The pulse takes two legs
  // of 0.07 s, up to 1.3 and back, 0.14 s in all.
  Tweens::RewindTweensOf(t, true);
  TransformTweens::Scale(t, 1.3f, 0.07f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
}

void DebugGeneralView::OnClickCreatePresetButton() {
  PresetSaveData* presets = Presets();
  if (!presets || !_presetNameInput) return;
  const std::string name = _presetNameInput->Text();
  // Both refusals leave the typed name in the field, so it can be corrected; the field is cleared
  // only after a preset is created.
  if (IsBlank(name)) return ShowPresetOperationMessage(EMPTY_NAME_MESSAGE);
  if (presets->DebugSettingPresets.contains(name)) return ShowPresetOperationMessage(EXISTS_MESSAGE);
  presets->AddDebugPreset(name, DebugWindow::EditingSettings);
  // The new preset becomes the current one before the save, so the selection is stored along with
  // it.
  presets->CurrentPresetName = name;
  SavePresets();
  _presetNameInput->SetText("");
  ShowPresetOperationMessage(CREATED_MESSAGE);
  InGameEvents::Trigger(DebugEventType::PresetCreated);
  Haptics::Haptic(HapticType::MediumImpact);
}

void DebugGeneralView::OnClickOverwritePresetButton() {
  PresetSaveData* presets = Presets();
  if (!presets) return;
  // The default preset is refused before anything is written; deletion has the same guard.
  if (IsDefaultCurrent(*presets)) return ShowPresetOperationMessage(NOT_EDITABLE_MESSAGE);
  presets->AddDebugPreset(presets->CurrentPresetName, DebugWindow::EditingSettings);
  SavePresets();
  ShowPresetOperationMessage(SAVED_MESSAGE);
  InGameEvents::Trigger(DebugEventType::PresetOverwrote);
  Haptics::Haptic(HapticType::MediumImpact);
}

void DebugGeneralView::OnClickDeletePresetButton() {
  PresetSaveData* presets = Presets();
  if (!presets) return;
  if (IsDefaultCurrent(*presets)) return ShowPresetOperationMessage(NOT_EDITABLE_MESSAGE);
  // Delete first, then move the selection: CurrentPresetName still names the doomed preset here.
  // Swapping these two lines would pass the default preset's name to the deletion.
  presets->DeleteDebugPreset(presets->CurrentPresetName);
  presets->CurrentPresetName = std::string(DebugWindow::DefaultPresetName);
  SavePresets();
  ShowPresetOperationMessage(DELETED_MESSAGE);
  InGameEvents::Trigger(DebugEventType::PresetDeleted);
  Haptics::Haptic(HapticType::MediumImpact);
}

void DebugGeneralView::OnPresetDropdownValueChanged(Dropdown& change) {
  PresetSaveData* presets = Presets();
  const int index = change.Value();
  // Guards the lookup below against an empty list or an index outside the options.
  if (!presets || index < 0 || index >= static_cast<int>(change.Options().size())) return;
  const std::string& name = change.Options()[index]._text;
  // An option whose preset has since left the store is ignored, so the current name is not pointed
  // at a missing entry.
  if (!presets->DebugSettingPresets.contains(name)) return;
  presets->CurrentPresetName = name;
  SavePresets();
  InGameEvents::Trigger(DebugEventType::PresetChanged);
}

void DebugGeneralView::OnLangDropdownValueChanged(Dropdown& change) {
  const int index = change.Value();
  if (index < 0 || index >= static_cast<int>(change.Options().size())) return;
  Localization::Current().SetCurrentLanguage(change.Options()[index]._text);
}

void DebugGeneralView::OnClickUnlockAllSkinButton() {
  SaveDataManager* m = SaveDataManager::Instance();
  const auto skins = GameSetting::Skin();
  if (!m || !skins) return;
  std::vector<int32_t>& unlocked = m->Data().UnlockedKeyboardSkins;
  // Rebuilt from empty so that repeated clicks add no duplicates. Skins are stored by index: three
  // skins give 0, 1, 2.
  unlocked.clear();
  for (size_t i = 0; i < skins->KeyboardSkins().size(); ++i) unlocked.push_back(static_cast<int32_t>(i));
  Haptics::Haptic(HapticType::MediumImpact);
}

void DebugGeneralView::OnClickResetAllDataButton() {
  if (SaveDataManager* m = SaveDataManager::Instance()) {
    // Load comes after DeleteAll so that the record in memory is the fresh one when its haptic
    // switch is read below.
    m->DeleteAll();
    m->Load();
    // The fresh record's switches take effect at once, as at launch.
    Haptics::SetEnabled(m->Data().HapticEnabled);
  }
  Preferences::Current().DeleteAll();
  // Reloading comes last, so the scene starts from the wiped record and preferences.
  GameManager::ReloadMainScene();
}

void DebugGeneralView::OnCoinValueEndEdit() {
  InputField* input = _coinValueInput.Get();
  SaveDataManager* m = SaveDataManager::Instance();
  // A cancelled edit must not change the balance.
  if (!input || !m || input->WasCanceled()) return;
  int32_t value = 0;
  // Text that does not parse stays in the field and the balance is left alone.
  if (!ParseCoinValue(input->Text(), value)) return;
  m->Data().StoredCoin = value;
  SceneObject& root = GetSceneObject().GetTransform().Root()->GetSceneObject();
  // Climbs to the root of this view's hierarchy, because the coin displays can sit outside the
  // debug tab. They are refreshed after the balance is written, so they show the new value.
  for (StoredCoinArea* area : root.GetComponentsInChildren<StoredCoinArea>(false)) area->Refresh();
  input->SetText("");
}

}  // namespace ml
