/*
 * Hands out the loaded character setting, or one shared default object while none is loaded.
 */
#include "game/player/PlayerSetting.h"

#include "game/config/GameSetting.h"
#include "game/core/Logger.h"

namespace ml {

std::shared_ptr<const CharacterSetting> PlayerSetting::Character() {
  if (auto loaded = GameSetting::Character()) return loaded;
  // Initialised on first need only, so the error is logged once; each call still tries the loaded
  // setting first.
  static const auto fallback = [] {
    Logger::Error(std::string("Player: configuration asset \"") + std::string(CharacterSetting::RESOURCE_NAME) +
                  "\" is not loaded; using built-in values");
    return std::make_shared<const CharacterSetting>();
  }();
  return fallback;
}

}  // namespace ml
