#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Button;
class Dropdown;
class InputField;
class Label;

// The debug window's general tab: the named presets (create, overwrite,
// delete, choose), the language, the coin balance, all skins and a wipe of
// the saved progress. The only view that writes the preset store.
class DebugGeneralView : public Behaviour, public IEventSubscribable<DebugEventType> {
 public:
  static constexpr float RESYNC_DELAY = 0.2f;
  static constexpr const char* EMPTY_NAME_MESSAGE = "<color=red>Empty</color>";
  static constexpr const char* EXISTS_MESSAGE = "<color=red>Already exists</color>";
  static constexpr const char* NOT_EDITABLE_MESSAGE = "<color=red>Default is not editable</color>";
  static constexpr const char* CREATED_MESSAGE = "<color=green>Created!</color>";
  static constexpr const char* SAVED_MESSAGE = "<color=green>Saved!</color>";
  static constexpr const char* DELETED_MESSAGE = "<color=green>Deleted!</color>";

  void OnClickCreatePresetButton();
  void OnClickOverwritePresetButton();
  void OnClickDeletePresetButton();
  void OnPresetDropdownValueChanged(Dropdown& change);
  void OnLangDropdownValueChanged(Dropdown& change);
  void OnClickUnlockAllSkinButton();
  void OnClickResetAllDataButton();
  void OnCoinValueEndEdit();

  void SyncSettings();
  void RefreshPresetDropdownOptions();
  void ShowPresetOperationMessage(const std::string& text);

  void OnTriggerEvent(DebugEventType eventType) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BindControls();

  Ref<InputField> _presetNameInput;
  Ref<Dropdown> _presetDropdown;
  Ref<Label> _presetOperationMessage;
  Ref<Dropdown> _langDropdown;
  Ref<InputField> _coinValueInput;
  // The buttons whose clicks the view handles (content wires them).
  Ref<Button> _createPresetButton;
  Ref<Button> _overwritePresetButton;
  Ref<Button> _deletePresetButton;
  Ref<Button> _unlockAllSkinButton;
  Ref<Button> _resetAllDataButton;
};

}  // namespace ml
