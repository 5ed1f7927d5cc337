#pragma once
#include "engine/core/Behaviour.h"

namespace ml {

// Fades every material below its object to transparent after a delay and,
// on request, destroys the object once the fade is over.
class ObjectVanish : public Behaviour {
 public:
  // Starts the effect and returns at once.
  void Vanish(float duration, float delay, bool destroy);
  Routine VanishObject(float duration, float delay, bool destroy);
};

}  // namespace ml
