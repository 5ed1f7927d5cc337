#include "game/player/InputManager.h"

#include <cmath>
#include <utility>

#include "engine/math/PortableMath.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "game/core/InGameEvents.h"

namespace ml {
namespace {

InputManager::PointerOverUiQuery& OverUiQuery() {
  static InputManager::PointerOverUiQuery query = [](Vec2 p) { return EventSystem::IsPointerOverUI(p); };
  return query;
}

}  // namespace

void InputManager::SetPointerOverUiQuery(PointerOverUiQuery query) { OverUiQuery() = std::move(query); }

void InputManager::Awake() {
  SceneSingleton<InputManager>::Awake();
  if (!IsKeptInstance()) return;
  // Fixed once: later screen size changes do not move it.
  if (const Platform* p = Platform::CurrentOrNull()) dragMaxDistance_ = p->ScreenSize().x * DRAG_MAX_SCREEN_FRACTION;
  engine_ = Engine::CurrentOrNull();
  if (!engine_) return;
  step_ = engine_->AddSystem(
      FramePhase::Input,
      [id = Id()] {
        auto* self = static_cast<InputManager*>(Object::Resolve(id));
        if (self && self->IsActiveAndEnabled()) self->Step();
      },
      INPUT_PHASE_ORDER);
}

void InputManager::OnDestroy() {
  SceneSingleton<InputManager>::OnDestroy();
  // An engine being torn down has already dropped its systems.
  if (engine_ && Engine::CurrentOrNull() == engine_) engine_->RemoveSystem(step_);
  engine_ = nullptr;
}

void InputManager::Step() {
  touchPhase_ = ScreenTouchInfo::GetPhase();
  switch (ScreenTouchInfo::GetPhase()) {
    case ScreenTouchPhase::Began: Press(); break;
    case ScreenTouchPhase::Moved: Drag(); break;
    case ScreenTouchPhase::Stationary: break;
    case ScreenTouchPhase::Ended:
    case ScreenTouchPhase::Canceled:
    case ScreenTouchPhase::None: Release(); break;
  }
}

void InputManager::Press() {
  isPressed_ = true;
  const Vec3 p = ScreenTouchInfo::GetPosition();
  firstTouchPos_ = p;
  inputBasePos_ = p;
  currentTouchPos_ = p;
  InGameEvents::Trigger(InputEventType::BeginTouch);
  // Decided once per press: a press that begins on a button stays "on the
  // UI" after the finger leaves it.
  pressedOnGui_ = IsPointerOverUI();
}

void InputManager::Drag() {
  prevTouchPos_ = currentTouchPos_;
  currentTouchPos_ = ScreenTouchInfo::GetPosition();
  deltaPosition_ = ScreenTouchInfo::GetDeltaPosition();
  dragDistance_ = Vec3::Distance(firstTouchPos_, currentTouchPos_);
  dragDisFromInputPos_ = Vec3::Distance(inputBasePos_, currentTouchPos_);
  dragDirection_ = currentTouchPos_ - firstTouchPos_;
  dragDirFromInputPos_ = currentTouchPos_ - inputBasePos_;
  dragDisFromPrevPos_ = Vec3::Distance(currentTouchPos_, prevTouchPos_);
  dragAngle_ = GetAngle(dragDirection_);
  dragAngleFromInputPos_ = GetAngle(dragDirFromInputPos_);
  // The base follows the finger; the measures above keep this frame's
  // values against the old base until the next moved frame.
  if (dragDisFromInputPos_ > dragMaxDistance_)
    inputBasePos_ = currentTouchPos_ - dragDirFromInputPos_.Normalized() * dragMaxDistance_;
}

void InputManager::Release() {
  isPressed_ = false;
  firstTouchPos_ = inputBasePos_ = prevTouchPos_ = currentTouchPos_ = Vec3::Zero();
  deltaPosition_ = dragDirection_ = dragDirFromInputPos_ = Vec3::Zero();
  dragDistance_ = dragDisFromInputPos_ = dragDisFromPrevPos_ = 0;
  dragAngle_ = dragAngleFromInputPos_ = 0;
  // A cancelled touch resets like a release but is no end of a touch.
  if (ScreenTouchInfo::GetPhase() == ScreenTouchPhase::Ended) InGameEvents::Trigger(InputEventType::EndTouch);
}

float InputManager::GetAngle(Vec3 direction) const {
  const float degrees = PortableMath::Atan2(direction.x, direction.y) * RAD_TO_DEG;
  return degrees < 0 ? degrees + 360 : degrees;
}

bool InputManager::IsPointerOverUI() const {
  const PointerOverUiQuery& query = OverUiQuery();
  return query && query(currentTouchPos_.XY());
}

}  // namespace ml
