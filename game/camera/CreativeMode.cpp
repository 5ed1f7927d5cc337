/*
 * Asks for the general setting on each call and keeps no copy here.
 */
#include "game/camera/CreativeMode.h"

#include "game/config/GameSetting.h"

namespace ml {

bool CreativeMode::IsOn() {
  const auto general = GameSetting::General();
  return general && general->IsCreative();
}

}  // namespace ml
