#pragma once
#include "engine/platform/Platform.h"

namespace ml {

// Haptic feedback through the platform, behind one global switch (the
// player's vibration setting).
class Haptics {
 public:
  static bool IsEnabled() { return enabled_; }
  static void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Plays `type` on the current platform while haptics are on.
  static void Haptic(HapticType type);

 private:
  static inline bool enabled_ = true;
};

}  // namespace ml
