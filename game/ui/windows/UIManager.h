#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/ui/windows/WindowType.h"

namespace ml {

class FailedWindow;
class HomeWindow;
class PlayingWindow;
class ResultWindow;
class SettingWindow;
class ShoppingWindow;

// The one place that shows and hides the level's windows: fades their
// canvas groups, switches their input and canvases, tells them about their
// fades, and steps through the windows of a level on bus events.
class UIManager : public Behaviour,
                  public IEventSubscribable<GameEventType>,
                  public IEventSubscribable<SystemEventType> {
 public:
  static constexpr float POPUP_FADE = 0.3f;

  void SetWindowVisible(WindowType windowType, bool isVisible, float duration, float delay);
  // A window's fade in (true) or out (false) begins, after its delay.
  Event<WindowType, bool>& OnWindowFade() { return onWindowFade_; }
  // The window's scene object, or null for the templates and empty slots.
  SceneObject* WindowObject(WindowType windowType) const;

  void OnTriggerEvent(GameEventType eventType) override;
  void OnTriggerEvent(SystemEventType eventType) override;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine OnLevelCompleted(float delay);
  Routine OnLevelFailed();

  Ref<HomeWindow> _homeWindow;
  Ref<PlayingWindow> _playingWindow;
  Ref<SettingWindow> _settingWindow;
  Ref<ShoppingWindow> _shoppingWindow;
  // Windows of other folders are held by their objects: the manager needs
  // nothing of their classes.
  Ref<SceneObject> _skinShopWindow;
  Ref<ResultWindow> _resultWindow;
  Ref<FailedWindow> _failedWindow;
  Ref<SceneObject> _debugButtonWindow;
  Ref<SceneObject> _debugWindow;
  Ref<SceneObject> _skinRewardWindow;
  Event<WindowType, bool> onWindowFade_;
};

}  // namespace ml
