/*
 * Passes a haptic request to the current platform, dropping it when haptics are off or no platform
 * exists.
 */
#include "engine/platform/Haptics.h"

namespace ml {

void Haptics::Haptic(HapticType type) {
  if (!enabled_) return;
  if (Platform* p = Platform::CurrentOrNull()) p->Vibrate(type);
}

}  // namespace ml
