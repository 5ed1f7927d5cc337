#pragma once
#include <cstdint>

#include "game/pickups/InteractiveCharacterType.h"

namespace ml {

// What the player core asks of a course character it runs into.
class IInteractiveCharacter {
 public:
  virtual ~IInteractiveCharacter() = default;
  virtual InteractiveCharacterType CharacterType() const = 0;
  // What an enemy takes, as a positive amount.
  virtual int32_t MoneyValue() const = 0;
  virtual void OnCollisionPlayer() = 0;
};

}  // namespace ml
