#pragma once
#include <memory>

#include "game/config/CharacterSetting.h"

namespace ml {

// The character setting of the current mode, read at the moment of use.
// Without one in the registry (content not loaded) it falls back to the
// built-in values and logs once which asset is missing, so the player keeps
// running instead of crashing.
class PlayerSetting {
 public:
  static std::shared_ptr<const CharacterSetting> Character();
};

}  // namespace ml
