/*
 * Runs window visibility through one method, SetWindowVisible, which finds the window's object,
 * switches its input at once and tweens its alpha. The tween's start and completion callbacks call
 * the window's lifecycle methods, switch its canvas and raise onWindowFade_. Awake sends each
 * window that has a slot to its starting state, and bus events then choose what to show. The end
 * of a level goes through a routine that hides the run's windows, waits, and fades in the result
 * or failure window.
 */
#include "game/ui/windows/UIManager.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/config/GameSetting.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/core/flow/GameManager.h"
#include "game/ui/windows/FailedWindow.h"
#include "game/ui/windows/HomeWindow.h"
#include "game/ui/windows/IWindowLifecycle.h"
#include "game/ui/windows/PlayingWindow.h"
#include "game/ui/windows/ResultWindow.h"
#include "game/ui/windows/SettingWindow.h"
#include "game/ui/windows/ShoppingWindow.h"

namespace ml {
namespace {

// Each window that has a slot, except Home. A window added to WindowObject belongs here too, or it
// keeps whatever look the scene gives it at the start.
constexpr WindowType INITIALLY_HIDDEN[] = {WindowType::Playing,   WindowType::Setting,     WindowType::Shopping,
                                           WindowType::SkinShop,  WindowType::Result,      WindowType::Failed,
                                           WindowType::DebugMenu, WindowType::DebugButton, WindowType::SkinReward};

// Passes null through, so an empty slot becomes a null object that SetWindowVisible ignores.
SceneObject* ObjectOf(const Component* window) { return window ? &window->GetSceneObject() : nullptr; }

// Missing settings count as not creative.
bool IsCreative() {
  const auto general = GameSetting::General();
  return general && general->IsCreative();
}

// What one fade needs when its tween starts and completes.
struct FadeState {
  // Held as Refs and checked in the callbacks, because the objects can be destroyed between the
  // request and the end of a delayed fade.
  Ref<CanvasGroup> group;
  Ref<SceneObject> window;
  bool isVisible;
  Ref<Canvas> canvas;

  void Started() const {
    IWindowLifecycle* lifecycle = window ? FindWindowLifecycle(*window) : nullptr;
    // A window without a lifecycle leaves here before its canvas is touched: only its alpha and
    // input change.
    if (!lifecycle) return;
    if (isVisible) {
      // The canvas is on before the window is told, so an entrance begun in WindowWillAppear can
      // be seen from its first frame.
      if (canvas) canvas->SetEnabled(true);
      lifecycle->WindowWillAppear();
    } else {
      lifecycle->WindowWillDisappear();
    }
  }
  void Completed() const {
    IWindowLifecycle* lifecycle = window ? FindWindowLifecycle(*window) : nullptr;
    if (!lifecycle) return;
    if (isVisible) {
      lifecycle->WindowDidAppear();
    } else {
      lifecycle->WindowDidDisappear();
      // Switched off only when the fade-out is complete; any earlier and the rest of the fade
      // would not be drawn.
      if (canvas) canvas->SetEnabled(false);
    }
  }
};

}  // namespace

void UIManager::Fields(FieldVisitor& f) {
  f("_homeWindow", _homeWindow);
  f("_playingWindow", _playingWindow);
  f("_settingWindow", _settingWindow);
  f("_shoppingWindow", _shoppingWindow);
  f("_skinShopWindow", _skinShopWindow);
  f("_resultWindow", _resultWindow);
  f("_failedWindow", _failedWindow);
  f("_debugButtonWindow", _debugButtonWindow);
  f("_debugWindow", _debugWindow);
  f("_skinRewardWindow", _skinRewardWindow);
}

SceneObject* UIManager::WindowObject(WindowType windowType) const {
  switch (windowType) {
    case WindowType::Home: return ObjectOf(_homeWindow.Get());
    case WindowType::Playing: return ObjectOf(_playingWindow.Get());
    case WindowType::Setting: return ObjectOf(_settingWindow.Get());
    case WindowType::Shopping: return ObjectOf(_shoppingWindow.Get());
    case WindowType::SkinShop: return _skinShopWindow.Get();
    case WindowType::Result: return ObjectOf(_resultWindow.Get());
    case WindowType::Failed: return ObjectOf(_failedWindow.Get());
    case WindowType::DebugButton: return _debugButtonWindow.Get();
    case WindowType::DebugMenu: return _debugWindow.Get();
    case WindowType::SkinReward: return _skinRewardWindow.Get();
    default: return nullptr;  // the templates and values outside the enumeration
  }
}

void UIManager::SetWindowVisible(WindowType windowType, bool isVisible, float duration, float delay) {
  SceneObject* window = WindowObject(windowType);
  if (!window) return;
  CanvasGroup* group = window->GetComponent<CanvasGroup>();
  if (!group) {
    Logger::Warning("UIManager: window " + window->Name() + " has no CanvasGroup");
    return;
  }
  // Input follows the request at once; only the look waits for the fade.
  group->SetInteractable(isVisible);
  // Showing a window also undoes a block it set on the same group, such as the one ShoppingWindow
  // sets when its leave button is pressed.
  group->SetBlocksRaycasts(isVisible);
  FadeState state{group, window, isVisible, window->GetComponent<Canvas>()};
  Ref<CanvasGroup> target(group);
  Ref<UIManager> self(this);
  // The getter supplies the group's current alpha, so hiding a window that stands at 0.5 fades
  // from 0.5 to 0 instead of jumping to 1 first.
  Tweens::To<float>([target] { return target ? target->Alpha() : 0.f; },
                    [target](float a) {
                      if (target) target->SetAlpha(a);
                    },
                    isVisible ? 1.f : 0.f, duration)
      .SetEase(Ease::Linear)
      .SetDelay(delay)
      .OnStart([state, self, windowType, isVisible] {
        state.Started();
        // Raised after the lifecycle call, and also for windows that have no lifecycle. It reports
        // each fade, even one that changes nothing, so listeners have to filter repeats
        // themselves.
        if (self) self->onWindowFade_.Invoke(windowType, isVisible);
      })
      .OnComplete([state] { state.Completed(); });
}

void UIManager::Awake() {
  InGameEvents::Subscribe(this);
  // Zero-length fades take the same path as long ones, so lifecycle calls and canvas switching
  // also apply to the starting states.
  SetWindowVisible(WindowType::Home, true, 0, 0);
  for (WindowType w : INITIALLY_HIDDEN) SetWindowVisible(w, false, 0, 0);
}

void UIManager::OnDestroy() { InGameEvents::Dispose(this); }

void UIManager::OnTriggerEvent(GameEventType eventType) {
  switch (eventType) {
    case GameEventType::StageLoaded:
      // The flag is read at each StageLoaded, so the button is hidden again if debugging is off by
      // then.
      SetWindowVisible(WindowType::DebugButton, GameManager::IsRuntimeDebugEnabled, 0, 0);
      break;
    case GameEventType::LevelStart:
      SetWindowVisible(WindowType::Home, false, 0, 0);
      SetWindowVisible(WindowType::Playing, true, 0, 0);
      break;
    case GameEventType::PlayerDeath: StartRoutine(OnLevelFailed()); break;
    case GameEventType::PlayerEnteredShop: SetWindowVisible(WindowType::Shopping, true, 0, 0); break;
    // The longer wait follows a sold-out shop. The same event removes ShoppingWindow's leave
    // button, so it cannot be pressed during the wait to start a second completion.
    case GameEventType::AllItemBought: StartRoutine(OnLevelCompleted(2.f)); break;
    case GameEventType::OnLeaveShop:
    case GameEventType::NeedsShowResult: StartRoutine(OnLevelCompleted(1.f)); break;
    default: break;
  }
}

void UIManager::OnTriggerEvent(SystemEventType eventType) {
  // Shows the button as soon as debugging is enabled, without waiting for the next StageLoaded.
  if (eventType == SystemEventType::RuntimeDebugEnabled) SetWindowVisible(WindowType::DebugButton, true, 0, 0);
}

Routine UIManager::OnLevelCompleted(float delay) {
  // Creative footage keeps the run's display up and shows no result.
  if (IsCreative()) co_return;
  SetWindowVisible(WindowType::Playing, false, 0, 0);
  SetWindowVisible(WindowType::Shopping, false, 0, 0);
  co_await WaitSeconds{delay};
  // The wait runs with both windows already hidden. With a delay of 2 s the result starts to fade
  // in at 2 s and is fully up at about 2.3 s.
  SetWindowVisible(WindowType::Result, true, POPUP_FADE, 0);
}

// Unlike OnLevelCompleted this does not check for creative mode, so the failure window appears
// there as well.
Routine UIManager::OnLevelFailed() {
  SetWindowVisible(WindowType::Playing, false, 0, 0);
  co_await WaitSeconds{1.f};
  SetWindowVisible(WindowType::Failed, true, POPUP_FADE, 0);
}

}  // namespace ml
