/*
 * Runs the skin shop window: Awake wires the buttons and finds the preview and the UI manager, and
 * each appearance refreshes the balance, starts the preview rendering, opens tab 0 and shows the
 * saved skin. The open tab's index doubles as the window's state, since -1 stands for not showing
 * and makes SkinChanged events pass unheeded. WindowDidDisappear puts it back to -1 and stops the
 * preview.
 */
#include "game/skins/SkinShopWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGradient.h"
#include "game/config/SaveDataManager.h"
#include "game/config/SkinType.h"
#include "game/core/InGameEvents.h"
#include "game/skins/ISkinShopTab.h"
#include "game/skins/SkinPreview.h"
#include "game/ui/windows/StoredCoinArea.h"
#include "game/ui/windows/UIManager.h"

namespace ml {
namespace {
// A missing tab or Button is skipped quietly. The listener tests its Ref at every click, so it
// never calls into a window that is gone.
void BindTab(RectTransform* tab, SkinShopWindow& window, int32_t index) {
  Button* button = tab ? tab->GetSceneObject().GetComponent<Button>() : nullptr;
  if (!button) return;
  Ref<SkinShopWindow> self(&window);
  button->onClick.AddListener([self, index] {
    if (self) self->OnClickTabButton(index);
  });
}
}  // namespace

void SkinShopWindow::Fields(FieldVisitor& f) {
  f("_storedCoinArea", _storedCoinArea);
  f("_skinDisplayRawImage", _skinDisplayRawImage);
  f("_charTabButton", _charTabButton);
  f("_guitarTabButton", _guitarTabButton);
  f("_charBackground", _charBackground);
  f("_guitarBackground", _guitarBackground);
  f("_closeButton", _closeButton);
}

void SkinShopWindow::Awake() {
  InGameEvents::Subscribe(this);
  _skinDisplay = SkinPreview::Find();
  _uiManager = GetComponentInParent<UIManager>(true);
  BindTab(_charTabButton.Get(), *this, 0);
  BindTab(_guitarTabButton.Get(), *this, 1);
  if (Button* close = _closeButton.Get()) {
    Ref<SkinShopWindow> self(this);
    close->onClick.AddListener([self] {
      if (self) self->OnClickCloseButton();
    });
  }
}

void SkinShopWindow::OnDestroy() { InGameEvents::Dispose(this); }

void SkinShopWindow::OnTriggerEvent(GameEventType eventType) {
  if (eventType == GameEventType::SkinChanged && _currentTabIndex >= 0) ShowSelectedSkin();
}

void SkinShopWindow::ShowSelectedSkin() {
  SaveDataManager* manager = SaveDataManager::Instance();
  // The event carries only its type, so the skin to show is read from the save data.
  if (_skinDisplay && manager) _skinDisplay->ShowSkin(manager->Data().CurrentKeyboardSkinIndex);
}

void SkinShopWindow::WindowWillAppear() {
  if (_storedCoinArea) _storedCoinArea->Refresh();
  if (_skinDisplay) {
    if (_skinDisplayRawImage) _skinDisplayRawImage->SetRenderTexture(_skinDisplay->RenderTexture());
    _skinDisplay->SetRender(true);
  }
  // The index is still -1 on a fresh opening, so this gets past the same-tab test and the tab is
  // laid out and filled again.
  OnClickTabButton(0);
  ShowSelectedSkin();
}

void SkinShopWindow::WindowDidDisappear() {
  _currentTabIndex = -1;
  if (_skinDisplay) {
    _skinDisplay->SetRender(false);
    _skinDisplay->HideAllSkins();
  }
}

void SkinShopWindow::OnClickTabButton(int32_t tabIndex) {
  if (tabIndex == _currentTabIndex) return;
  if (RectTransform* tab = _charTabButton.Get()) {
    Ref<RectTransform> target(tab);
    // The tween runs on after this call, so both callbacks check the tab again. The width is read
    // anew at each step and only the height is driven: choosing tab 0 from a height of 80 grows it
    // to 110 in 0.2 s.
    Tweens::To<float>([target] { return target ? target->SizeDelta().y : 0.f; },
                      [target](float h) {
                        if (target) target->SetSizeDelta({target->SizeDelta().x, h});
                      },
                      tabIndex == 0 ? SELECTED_TAB_HEIGHT : TAB_HEIGHT, TAB_SECONDS)
        .SetTarget(*tab);
    if (auto* button = tab->GetSceneObject().GetComponent<Button>()) button->SetInteractable(tabIndex != 0);
  }
  if (_charBackground) _charBackground->SetEnabled(tabIndex == 0);
  // Stored before Show, so a SkinChanged raised while the tab fills would already find a valid
  // index.
  _currentTabIndex = tabIndex;
  if (tabIndex == static_cast<int32_t>(SkinType::Keyboard) && _charTabButton) {
    if (ISkinShopTab* tab = FindSkinShopTab(_charTabButton->GetSceneObject())) tab->Show();
  }
}

void SkinShopWindow::OnClickCloseButton() {
  if (_uiManager) _uiManager->SetWindowVisible(WindowType::SkinShop, false, 0, 0);
}

}  // namespace ml
