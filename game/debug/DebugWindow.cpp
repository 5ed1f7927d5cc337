/*
 * Runs the tabbed debug window and holds the static settings record that its views edit. When the
 * window is about to appear, an empty preset store gets a default preset; otherwise the current
 * preset is loaded, unless the record is already filled. The views take part through debug events:
 * one asks them to write their defaults into the record, another to show what it holds. Preset
 * events load the current preset again.
 */
#include "game/debug/DebugWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ShapedImage.h"
#include "game/config/SaveDataManager.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/core/SceneNames.h"
#include "game/core/flow/GameManager.h"
#include "game/ui/widgets/ButtonBinding.h"
#include "game/ui/windows/UIManager.h"

namespace ml {
namespace {

PresetSaveData* Presets() {
  SaveDataManager* m = SaveDataManager::Instance();
  return m ? &m->PresetData() : nullptr;
}

void SavePresets() {
  if (SaveDataManager* m = SaveDataManager::Instance()) m->SavePresetData();
}

}  // namespace

void DebugWindow::Fields(FieldVisitor& f) {
  f("_generalView", _generalView);
  f("_generalTabButton", _generalTabButton);
  f("_objectView", _objectView);
  f("_objectTabButton", _objectTabButton);
  f("_uiView", _uiView);
  f("_uiTabButton", _uiTabButton);
  f("_cameraView", _cameraView);
  f("_cameraTabButton", _cameraTabButton);
  f("_activeTabColor", _activeTabColor);
  f("_inactiveTabColor", _inactiveTabColor);
  f("_currentTab", _currentTab);
  f("_closeButton", _closeButton);
  f("_reloadButton", _reloadButton);
  f("_debugMenuSceneButton", _debugMenuSceneButton);
}

void DebugWindow::Awake() {
  InGameEvents::Subscribe(this);
  _uiManager = GetComponentInParent<UIManager>(true);
  BindButtons();
}

void DebugWindow::OnDestroy() { InGameEvents::Dispose(this); }

void DebugWindow::BindButtons() {
  BindClick(_closeButton.Get(), *this, &DebugWindow::OnClickCloseButton);
  BindClick(_reloadButton.Get(), *this, &DebugWindow::OnClickReloadButton);
  BindClick(_debugMenuSceneButton.Get(), *this, &DebugWindow::OnClickDebugMenuSceneButton);
  // A tab's background carries the button that selects it.
  const ShapedImage* tabs[TAB_COUNT] = {_generalTabButton.Get(), _objectTabButton.Get(), _uiTabButton.Get(),
                                        _cameraTabButton.Get()};
  Ref<DebugWindow> self(this);
  // The index is cast to DebugMenuTab on a click, so the order of these tabs must follow that enum
  // and match the views in OnClickTabButton.
  for (int k = 0; k < TAB_COUNT; ++k) {
    Button* button = tabs[k] ? tabs[k]->GetSceneObject().GetComponent<Button>() : nullptr;
    if (!button) continue;
    button->onClick.AddListener([self, k] {
      if (self) self->OnClickTabButton(k);
    });
  }
}

void DebugWindow::WindowWillAppear() {
  OnClickTabButton(static_cast<int>(DebugMenuTab::General));
  const PresetSaveData* presets = Presets();
  // A record already held is kept when presets exist, so edits not yet stored survive closing and
  // reopening the window. Without a save manager the load returns without touching anything.
  if (presets && presets->DebugSettingPresets.empty()) {
    StoreDefaultPreset();
  } else if (!HasEditingSettings) {
    LoadCurrentPreset();
  }
}

// Views are not deactivated but made transparent and closed to input, so that a hidden one does
// not catch clicks meant for the chosen one. Tabs and views that are not set are skipped.
void DebugWindow::OnClickTabButton(int tabIndex) {
  ShapedImage* tabs[TAB_COUNT] = {_generalTabButton.Get(), _objectTabButton.Get(), _uiTabButton.Get(),
                                  _cameraTabButton.Get()};
  CanvasGroup* views[TAB_COUNT] = {_generalView.Get(), _objectView.Get(), _uiView.Get(), _cameraView.Get()};
  for (int k = 0; k < TAB_COUNT; ++k) {
    const bool selected = k == tabIndex;
    if (tabs[k]) tabs[k]->SetColor(selected ? _activeTabColor : _inactiveTabColor);
    if (CanvasGroup* view = views[k]) {
      view->SetAlpha(selected ? 1.f : 0.f);
      view->SetInteractable(selected);
      view->SetBlocksRaycasts(selected);
    }
  }
  _currentTab = static_cast<DebugMenuTab>(tabIndex);
}

void DebugWindow::StoreDefaultPreset() {
  Logger::Info("DEBUG MENU --> Create Default Setings");
  EditingSettings = DebugSettings{};
  // The views write their defaults into the freshly reset record here, and it is stored right
  // after, so their handlers must have finished when Trigger returns. Without a save manager the
  // record is still filled and shown, just not stored.
  InGameEvents::Trigger(DebugEventType::NeedsDefaultValues);
  if (PresetSaveData* presets = Presets()) {
    presets->AddDebugPreset(DefaultPresetName, EditingSettings);
    presets->CurrentPresetName = std::string(DefaultPresetName);
    SavePresets();
  }
  HasEditingSettings = true;
  InGameEvents::Trigger(DebugEventType::NeedsSyncSettings);
}

void DebugWindow::LoadCurrentPreset() {
  Logger::Info("DEBUG MENU --> Load Stored Settings");
  PresetSaveData* presets = Presets();
  if (!presets) return;
  // A store read back without the current preset (edited or damaged on
  // disk) falls back to the default one rather than to a record of zeros.
  if (!presets->DebugSettingPresets.contains(presets->CurrentPresetName)) {
    if (!presets->DebugSettingPresets.contains(std::string(DefaultPresetName))) {
      // This fills the record and raises the sync event itself, so nothing is left to do here. The
      // window ignores both events it raises, so they do not lead back into this load.
      StoreDefaultPreset();
      return;
    }
    presets->CurrentPresetName = std::string(DefaultPresetName);
  }
  // Replaces the whole record, so edits that were not stored in a preset are dropped.
  EditingSettings = presets->GetDebugPreset(presets->CurrentPresetName);
  HasEditingSettings = true;
  InGameEvents::Trigger(DebugEventType::NeedsSyncSettings);
}

// Deleting the current preset is covered too: the load finds its name missing and falls back to
// the default one.
void DebugWindow::OnTriggerEvent(DebugEventType eventType) {
  switch (eventType) {
    case DebugEventType::PresetCreated:
    case DebugEventType::PresetChanged:
    case DebugEventType::PresetDeleted: LoadCurrentPreset(); break;
    default: break;
  }
}

void DebugWindow::OnClickCloseButton() {
  if (_uiManager) _uiManager->SetWindowVisible(WindowType::DebugMenu, false, UIManager::POPUP_FADE, 0);
}

void DebugWindow::OnClickReloadButton() { GameManager::ReloadMainScene(); }

void DebugWindow::OnClickDebugMenuSceneButton() {
  // The level's progress is kept as a reload would keep it.
  if (SaveDataManager* m = SaveDataManager::Instance()) m->Save();
  World::Current().LoadScene(SceneNames::DEBUG_MENU);
}

}  // namespace ml
