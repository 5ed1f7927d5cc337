#pragma once
#include "game/pickups/GamblingMachine.h"

namespace ml {

// The slot machine of a course chip; its trigger is tagged "SlotMachine".
class SlotMachine final : public GamblingMachine {};

}  // namespace ml
