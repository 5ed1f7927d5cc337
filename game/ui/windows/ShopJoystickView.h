#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class CanvasGroup;
class MoveNavigationJoystick;
class RectTransform;

// The floating joystick of the shopping floor made visible: its base where
// the drag began (trailing the finger) and its knob under the finger, shown
// while a finger is down outside the UI. On entering the shop the finger
// hint plays until the player first touches the screen.
class ShopJoystickView : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  bool IsShown() const { return shown_; }

  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  // Screen pixels to a local point of the element's parent.
  void Place(RectTransform& element, Vec2 screen) const;
  void StopHint();

  Ref<CanvasGroup> _joystickGroup;  // base and knob
  Ref<RectTransform> _base;
  Ref<RectTransform> _knob;
  Ref<MoveNavigationJoystick> _hint;
  bool shopping_ = false;
  bool shown_ = false;
  bool hintPlaying_ = false;
};

}  // namespace ml
