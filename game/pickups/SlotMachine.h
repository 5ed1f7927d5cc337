#pragma once
#include "game/pickups/GamblingMachine.h"

namespace ml {

// The slot machine of a course chip; its trigger carries the SlotMachine
// contact tag.
class SlotMachine final : public GamblingMachine {};

}  // namespace ml
