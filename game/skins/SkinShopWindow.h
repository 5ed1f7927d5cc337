#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/ui/windows/IWindowLifecycle.h"

namespace ml {

class Button;
class RawImage;
class RectTransform;
class SkinPreview;
class StoredCoinArea;
class UIManager;
class UiGradient;

// The skin shop: the balance, the turning preview of the selected skin and
// two tabs; the character tab pages through the skins and selects one.
class SkinShopWindow : public Behaviour, public IWindowLifecycle, public IEventSubscribable<GameEventType> {
 public:
  static constexpr float SELECTED_TAB_HEIGHT = 110.f;
  static constexpr float TAB_HEIGHT = 80.f;
  static constexpr float TAB_SECONDS = 0.2f;

  void OnClickTabButton(int32_t tabIndex);
  void OnClickCloseButton();
  int32_t CurrentTabIndex() const { return _currentTabIndex; }

  void WindowWillAppear() override;
  void WindowDidAppear() override {}
  void WindowWillDisappear() override {}
  void WindowDidDisappear() override;
  // A new selection turns on the preview at once.
  void OnTriggerEvent(GameEventType eventType) override;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowSelectedSkin();

  Ref<StoredCoinArea> _storedCoinArea;
  Ref<RawImage> _skinDisplayRawImage;
  Ref<RectTransform> _charTabButton;
  Ref<RectTransform> _guitarTabButton;
  Ref<UiGradient> _charBackground;
  Ref<UiGradient> _guitarBackground;
  Ref<SkinPreview> _skinDisplay;
  std::vector<Ref<SceneObject>> _skinPages;
  std::vector<Ref<SceneObject>> _skinCells;
  int32_t _currentTabIndex = -1;
  Ref<UIManager> _uiManager;
  Ref<Button> _closeButton;
};

}  // namespace ml
