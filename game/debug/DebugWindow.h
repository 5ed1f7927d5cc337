#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/config/DebugSettings.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/debug/DebugMenuTab.h"
#include "game/ui/windows/IWindowLifecycle.h"

namespace ml {

class Button;
class CanvasGroup;
class ShapedImage;
class UIManager;

// The tabbed debug window. It keeps the one record the views edit, fills it
// from the current preset (or builds the default preset from every view's
// defaults) and asks the views to show it.
class DebugWindow : public Behaviour, public IWindowLifecycle, public IEventSubscribable<DebugEventType> {
 public:
  static constexpr int TAB_COUNT = 4;
  static constexpr std::string_view DefaultPresetName = "Default";
  // Outlive the main-scene reloads, so edits carry over to the next level.
  static inline DebugSettings EditingSettings{};
  static inline bool HasEditingSettings = false;

  void OnClickTabButton(int tabIndex);
  void StoreDefaultPreset();
  void LoadCurrentPreset();
  void OnClickCloseButton();
  void OnClickReloadButton();
  // Leaves the level for the debug menu scene.
  void OnClickDebugMenuSceneButton();

  DebugMenuTab CurrentTab() const { return _currentTab; }

  void WindowWillAppear() override;
  void WindowDidAppear() override {}
  void WindowWillDisappear() override {}
  void WindowDidDisappear() override {}
  void OnTriggerEvent(DebugEventType eventType) override;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void BindButtons();

  Ref<CanvasGroup> _generalView;
  Ref<ShapedImage> _generalTabButton;
  Ref<CanvasGroup> _objectView;
  Ref<ShapedImage> _objectTabButton;
  Ref<CanvasGroup> _uiView;
  Ref<ShapedImage> _uiTabButton;
  Ref<CanvasGroup> _cameraView;
  Ref<ShapedImage> _cameraTabButton;
  Color _activeTabColor = Color::White();
  Color _inactiveTabColor = Color::Gray();
  DebugMenuTab _currentTab = DebugMenuTab::General;
  Ref<UIManager> _uiManager;
  // The buttons whose clicks the window handles (content wires them).
  Ref<Button> _closeButton;
  Ref<Button> _reloadButton;
  Ref<Button> _debugMenuSceneButton;
};

}  // namespace ml
