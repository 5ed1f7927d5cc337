#pragma once
#include <cstdint>

#include "engine/math/Vec3.h"
#include "engine/platform/Platform.h"

namespace ml {

// Phase of the screen's first touch. 0..4 equal the platform's own touch
// phases, so a touch phase passes through unchanged.
enum class ScreenTouchPhase : int32_t {
  None = -1,
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4,
};

// Reads the first touch on phones (and in a phone's browser) and the
// primary mouse button everywhere else, so callers see one kind of pointer.
// Positions are screen pixels, origin bottom-left, z always 0.
class ScreenTouchInfo {
 public:
  ScreenTouchInfo() = delete;

  // Mouse: Began on the press frame (remembering the position for deltas),
  // Moved on every held frame, Ended on the release frame, else None.
  static ScreenTouchPhase GetPhase();
  // The pointer position while something is pressed, else zero.
  static Vec3 GetPosition();
  // Touch: the platform's delta. Mouse: the movement since the previous
  // call or since the press (zero in the press frame).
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
