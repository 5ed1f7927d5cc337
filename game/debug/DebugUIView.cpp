/*
 * Ties a set of toggles to fields of the shared DebugWindow::EditingSettings record and to the
 * interface objects they show or hide. RowAt and TargetsOf turn a row number into its toggle, its
 * field and its objects, so the other methods can loop over the rows. A toggle change writes the
 * record and then updates the objects; SyncSettings goes the other way, setting the toggles from
 * the record and leaving their handlers to update the objects. Requests to sync or to write
 * defaults arrive as debug events.
 */
#include "game/debug/DebugUIView.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/config/DebugSettings.h"
#include "game/core/BehaviourExtensions.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/debug/DebugWindow.h"
#include "game/ui/widgets/ButtonBinding.h"
#include "game/ui/windows/HomeWindow.h"
#include "game/ui/windows/UIManager.h"

namespace ml {
namespace {

void AddAll(std::vector<SceneObject*>& out, const std::vector<Ref<SceneObject>>& objects) {
  for (const Ref<SceneObject>& o : objects)
    if (o) out.push_back(o.Get());
}

}  // namespace

void DebugUIView::Fields(FieldVisitor& f) {
  f("_allUIToggle", _allUIToggle);
  f("_settingsToggle", _settingsToggle);
  f("_coinToggle", _coinToggle);
  f("_currentLevelToggle", _currentLevelToggle);
  f("_upgradesToggle", _upgradesToggle);
  f("_skinShopToggle", _skinShopToggle);
  f("_navToggle", _navToggle);
  f("_onboardingToggle", _onboardingToggle);
  f("_stackPointToggle", _stackPointToggle);
  f("_praiseToggle", _praiseToggle);
  f("_coinPickToggle", _coinPickToggle);
  f("_failUIToggle", _failUIToggle);
  f("_endUIToggle", _endUIToggle);
  f("_settingsButton", _settingsButton);
  f("_coinViews", _coinViews);
  f("_currentLevelText", _currentLevelText);
  f("_upgradeButtons", _upgradeButtons);
  f("_skinShopButton", _skinShopButton);
  f("_controlNavUI", _controlNavUI);
  f("_onboardingTexts", _onboardingTexts);
  f("_failWindow", _failWindow);
  f("_endWindow", _endWindow);
  f("_resetButton", _resetButton);
}

// The default case also catches numbers out of range, so callers must stay within 0 to ROW_COUNT -
// 1. A new row needs a case here, a larger ROW_COUNT and, if it has objects to hide, a case in
// TargetsOf.
DebugUIView::Row DebugUIView::RowAt(int row) {
  switch (row) {
    case 0: return {&_settingsToggle, &DebugSettings::ShowSettingsButton};
    case 1: return {&_coinToggle, &DebugSettings::ShowCoin};
    case 2: return {&_currentLevelToggle, &DebugSettings::ShowCurrentLevel};
    case 3: return {&_upgradesToggle, &DebugSettings::ShowUpgrades};
    case 4: return {&_skinShopToggle, &DebugSettings::ShowSkinShop};
    case 5: return {&_navToggle, &DebugSettings::ShowNavigation};
    case 6: return {&_onboardingToggle, &DebugSettings::ShowOnboarding};
    case 7: return {&_stackPointToggle, &DebugSettings::ShowStackPoint};
    case 8: return {&_praiseToggle, &DebugSettings::ShowPraise};
    case 9: return {&_coinPickToggle, &DebugSettings::ShowCoinPick};
    case 10: return {&_failUIToggle, &DebugSettings::ShowFailUI};
    default: return {&_endUIToggle, &DebugSettings::ShowEndUI};
  }
}

// Unset references are left out, so callers can use each pointer untested. Rows 7 to 9 give an
// empty list: their switches change only the record.
std::vector<SceneObject*> DebugUIView::TargetsOf(int row) {
  std::vector<SceneObject*> out;
  auto one = [&out](SceneObject* o) {
    if (o) out.push_back(o);
  };
  switch (row) {
    case 0: one(_settingsButton.Get()); break;
    case 1: AddAll(out, _coinViews); break;
    case 2: one(_currentLevelText.Get()); break;
    case 3: AddAll(out, _upgradeButtons); break;
    case 4: one(SkinShopButton()); break;
    case 5: one(_controlNavUI.Get()); break;
    case 6: AddAll(out, _onboardingTexts); break;
    case 10: one(_failWindow.Get()); break;
    case 11: one(_endWindow.Get()); break;
    default: break;  // recorded only
  }
  return out;
}

// Looked up each time: the skin shop's button may come and go with its window.
SceneObject* DebugUIView::SkinShopButton() {
  if (_skinShopButton) return _skinShopButton.Get();
  // Goes step by step from the parent UI manager to the home window and its button; a missing step
  // gives null, and the row then has nothing to show or hide.
  const UIManager* ui = GetComponentInParent<UIManager>(true);
  SceneObject* home = ui ? ui->WindowObject(WindowType::Home) : nullptr;
  const HomeWindow* window = home ? home->GetComponent<HomeWindow>() : nullptr;
  Button* button = window ? window->SkinShopButton() : nullptr;
  return button ? &button->GetSceneObject() : nullptr;
}

void DebugUIView::Awake() {
  InGameEvents::Subscribe(this);
  Ref<DebugUIView> self(this);
  if (_allUIToggle) {
    _allUIToggle->onValueChanged.AddListener([self](bool) {
      if (self) self->OnAllUIToggleChanged();
    });
  }
  for (int row = 0; row < ROW_COUNT; ++row) {
    Toggle* toggle = RowAt(row).toggle->Get();
    if (!toggle) continue;
    toggle->onValueChanged.AddListener([self, row](bool) {
      if (self) self->OnRowToggleChanged(row);
    });
  }
  BindClick(_resetButton.Get(), *this, &DebugUIView::OnClickResetButton);
}

void DebugUIView::OnDestroy() { InGameEvents::Dispose(this); }

void DebugUIView::Start() {
  // The record is static and may already be filled when this view is created, so the new toggles
  // are brought in line with it. The flag is tested when the delay ends, not now.
  BehaviourExtensions::ExecWithDelay(*this, RESYNC_DELAY, [self = Ref<DebugUIView>(this)] {
    if (self && DebugWindow::HasEditingSettings) self->SyncSettings();
  });
}

// The record keeps the row's own state, while the objects follow row and master together. With the
// master off and the coin row on, ShowCoin stays true, the coin views are hidden and the toggle is
// locked; switching the master on brings them back.
void DebugUIView::OnRowToggleChanged(int row) {
  const Row r = RowAt(row);
  Toggle* toggle = r.toggle->Get();
  if (!toggle) return;
  const bool master = _allUIToggle && _allUIToggle->IsOn();
  DebugWindow::EditingSettings.*r.slot = toggle->IsOn();
  const bool shown = master && toggle->IsOn();
  for (SceneObject* target : TargetsOf(row)) target->SetActive(shown);
  toggle->SetInteractable(master);
}

void DebugUIView::OnAllUIToggleChanged() {
  if (!_allUIToggle) return;
  DebugWindow::EditingSettings.ShowAllUI = _allUIToggle->IsOn();
  for (int row = 0; row < ROW_COUNT; ++row) OnRowToggleChanged(row);
}

void DebugUIView::OnClickResetButton() {
  for (int row = 0; row < ROW_COUNT; ++row)
    if (Toggle* toggle = RowAt(row).toggle->Get()) toggle->SetIsOn(true);
  if (_allUIToggle) _allUIToggle->SetIsOn(true);
}

void DebugUIView::OnTriggerEvent(DebugEventType eventType) {
  if (eventType == DebugEventType::NeedsSyncSettings) {
    SyncSettings();
  } else if (eventType == DebugEventType::NeedsDefaultValues) {
    // Only the record is written here; the toggles follow with the sync event that
    // StoreDefaultPreset raises after storing it.
    DebugSettings& s = DebugWindow::EditingSettings;
    s.ShowAllUI = true;
    for (int row = 0; row < ROW_COUNT; ++row) s.*RowAt(row).slot = true;
  }
}

void DebugUIView::SyncSettings() {
  Logger::Info("DEBUG UI VIEW --> Sync Settings");
  // Copied first: each toggle's handler writes the record as it goes.
  const DebugSettings s = DebugWindow::EditingSettings;
  for (int row = 0; row < ROW_COUNT; ++row) {
    const Row r = RowAt(row);
    if (Toggle* toggle = r.toggle->Get()) toggle->SetIsOn(s.*r.slot);
  }
  // The master goes last so that its handler, which copies the rows' toggles back into the record,
  // finds them already set.
  if (_allUIToggle) _allUIToggle->SetIsOn(s.ShowAllUI);
}

}  // namespace ml
