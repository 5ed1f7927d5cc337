#pragma once
#include "game/pickups/GamblingMachine.h"

namespace ml {

// The lottery machine of a course chip; its trigger is tagged "Lottery".
class LotteryMachine final : public GamblingMachine {};

}  // namespace ml
