#pragma once
#include "engine/math/Vec2.h"

namespace ml {

enum class RawTouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One touch as the device reports it, in screen pixels (origin bottom-left).
struct RawTouch {
  int fingerId = 0;
  RawTouchPhase phase = RawTouchPhase::Began;
  Vec2 position;
  Vec2 deltaPosition;
};

// What the device's pointer hardware reported for one frame: the first
// touch, and the primary mouse button.
struct RawInput {
  int touchCount = 0;
  RawTouch touch;  // valid when touchCount > 0
  bool mouseDown = false;      // pressed this frame
  bool mouseHeld = false;      // held down
  bool mouseUp = false;        // released this frame
  bool mousePresent = false;
  Vec2 mousePosition;
};

}  // namespace ml
