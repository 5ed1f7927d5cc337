#pragma once
#include <cstdint>
#include <functional>

#include "engine/loop/Engine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/core/SceneSingleton.h"
#include "game/player/ScreenTouchInfo.h"

namespace ml {

// Reads the platform's pointer once per frame, in the engine's input phase (before
// the fixed steps and every Update), and keeps the state of the current
// press: where it began and is now, how far and which way it was dragged,
// and a floating joystick base that trails the finger by at most
// DragMaxDistance pixels. Positions are screen pixels (y up, z 0); angles
// are degrees clockwise from up the screen, in [0, 360).
class InputManager final : public SceneSingleton<InputManager> {
 public:
  // Tells whether a screen point lies over a UI element; by default the UI
  // event system's ray cast (false without one).
  using PointerOverUiQuery = std::function<bool(Vec2 screenPosition)>;
  static void SetPointerOverUiQuery(PointerOverUiQuery query);

  ScreenTouchPhase TouchPhase() const { return touchPhase_; }
  bool IsPressed() const { return isPressed_; }
  bool PressedOnGui() const { return pressedOnGui_; }
  Vec3 FirstTouchPos() const { return firstTouchPos_; }
  Vec3 PrevTouchPos() const { return prevTouchPos_; }
  Vec3 CurrentTouchPos() const { return currentTouchPos_; }
  Vec3 DeltaPosition() const { return deltaPosition_; }
  float DragDistance() const { return dragDistance_; }
  float DragDisFromPrevPos() const { return dragDisFromPrevPos_; }
  float DragAngle() const { return dragAngle_; }
  Vec3 InputBasePos() const { return inputBasePos_; }
  float DragMaxDistance() const { return dragMaxDistance_; }
  float DragDisFromInputPos() const { return dragDisFromInputPos_; }
  Vec3 DragDirFromInputPos() const { return dragDirFromInputPos_; }
  Vec3 DragDirection() const { return dragDirection_; }
  float DragAngleFromInputPos() const { return dragAngleFromInputPos_; }
  // A press is in progress and did not begin over a UI element.
  bool PressedExceptGui() const { return isPressed_ && !pressedOnGui_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static constexpr float DRAG_MAX_SCREEN_FRACTION = 0.15f;
  static constexpr float RAD_TO_DEG = 57.29578f;
  // After the platform has read this frame's input.
  static constexpr int INPUT_PHASE_ORDER = 0;

  void Step();
  void Press();
  void Drag();
  void Release();
  float GetAngle(Vec3 direction) const;
  bool IsPointerOverUI() const;

  ScreenTouchPhase touchPhase_ = ScreenTouchPhase::None;
  bool isPressed_ = false;
  bool pressedOnGui_ = false;
  Vec3 firstTouchPos_;
  Vec3 prevTouchPos_;
  Vec3 currentTouchPos_;
  Vec3 deltaPosition_;
  float dragDistance_ = 0;
  float dragDisFromPrevPos_ = 0;
  float dragAngle_ = 0;
  Vec3 inputBasePos_;
  float dragMaxDistance_ = 0;
  float dragDisFromInputPos_ = 0;
  Vec3 dragDirFromInputPos_;
  Vec3 dragDirection_;
  float dragAngleFromInputPos_ = 0;

  Engine* engine_ = nullptr;
  Engine::SystemId step_ = 0;
};

}  // namespace ml
