#pragma once
#include <cstdint>

#include "engine/math/Vec3.h"
#include "engine/platform/Platform.h"

namespace ml {

// Phase of the screen's first touch. The values equal the platform's
// pointer phases, so a phase passes through unchanged.
enum class ScreenTouchPhase : int32_t {
  None = -1,
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4,
};

// Reads the platform's pointer of this frame (the first finger, or the
// primary mouse button) as a touch on phones and in a phone's browser, and
// the mouse way everywhere else. Positions are screen pixels, origin
// bottom-left, z always 0.
class ScreenTouchInfo {
 public:
  ScreenTouchInfo() = delete;

  // Touch: the pointer's phase. Mouse: the same, except that every held
  // frame is Moved (remembering the position for deltas on the press).
  static ScreenTouchPhase GetPhase();
  // The pointer position while something is pressed (and in the release
  // frame), else zero.
  static Vec3 GetPosition();
  // Touch: the movement since the last frame. Mouse: the movement since the
  // previous call or since the press (zero in the press frame).
  static Vec3 GetDeltaPosition();

 private:
  // The platform flags are fixed for the running platform: chosen on first
  // use and again only if another platform (or runtime) takes over.
  static void SelectPath();
  static bool UsesMouse();

  static inline bool _isAndroid = false;
  static inline bool _isIOS = false;
  static inline bool _isMobileWeb = false;
  static inline bool _isEditor = true;
  static inline Vec3 _prebPosition;
  static inline const Platform* selectedFor_ = nullptr;
  static inline RuntimePlatform selectedRuntime_ = RuntimePlatform::Headless;
};

}  // namespace ml
