/*
 * Shows a joystick under the finger while the player shops. Game events open and close the
 * shopping state and start the hint; LateUpdate then reads the input each frame, decides
 * visibility and moves base and knob. The first touch outside the UI ends the hint, as does
 * leaving the shop or buying everything.
 */
#include "game/ui/windows/ShopJoystickView.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/InGameEvents.h"
#include "game/player/InputManager.h"
#include "game/player/MoveNavigationJoystick.h"

namespace ml {

void ShopJoystickView::Fields(FieldVisitor& f) {
  f("_joystickGroup", _joystickGroup);
  f("_base", _base);
  f("_knob", _knob);
  f("_hint", _hint);
}

void ShopJoystickView::Awake() {
  InGameEvents::Subscribe(this);
  if (_joystickGroup) _joystickGroup->SetAlpha(0.f);
  if (_hint) _hint->GetSceneObject().SetActive(false);
}

void ShopJoystickView::OnDestroy() { InGameEvents::Dispose(this); }

void ShopJoystickView::OnTriggerEvent(GameEventType eventType) {
  switch (eventType) {
    case GameEventType::PlayerEnteredShop:
      shopping_ = true;
      if (_hint) {
        _hint->GetSceneObject().SetActive(true);
        _hint->Animate();
        hintPlaying_ = true;
      }
      break;
    case GameEventType::AllItemBought:
    case GameEventType::OnLeaveShop:
      shopping_ = false;
      StopHint();
      break;
    default: break;
  }
}

void ShopJoystickView::StopHint() {
  // LateUpdate calls this on every frame of a touch; the flag limits the work to the first.
  if (!hintPlaying_ || !_hint) return;
  _hint->StopAnimate();
  _hint->GetSceneObject().SetActive(false);
  hintPlaying_ = false;
}

void ShopJoystickView::Place(RectTransform& element, Vec2 screen) const {
  const RectTransform* parent = element.ParentRect();
  const Canvas* canvas = GetComponentInParent<Canvas>();
  Vec2 local;
  // The point is converted into the parent's space because a local position is set below. If that
  // fails, the element keeps its last place.
  if (!parent || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                     *parent, screen, canvas ? canvas->WorldCamera() : nullptr, local))
    return;
  element.GetTransform().SetLocalPosition({local.x, local.y, 0});
}

void ShopJoystickView::LateUpdate() {
  const InputManager* input = InputManager::Instance();
  shown_ = shopping_ && input && input->PressedExceptGui();
  if (shown_) StopHint();
  if (_joystickGroup) _joystickGroup->SetAlpha(shown_ ? 1.f : 0.f);
  // Past this point input cannot be null, since shown_ is true only when it was found.
  if (!shown_) return;
  // The base trails the finger, so the finger is always within reach of it.
  const Vec3 base = input->InputBasePos();
  const Vec3 finger = input->CurrentTouchPos();
  if (_base) Place(*_base, {base.x, base.y});
  if (_knob) Place(*_knob, {finger.x, finger.y});
}

}  // namespace ml
