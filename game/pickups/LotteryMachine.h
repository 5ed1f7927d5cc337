#pragma once
#include "game/pickups/GamblingMachine.h"

namespace ml {

// The lottery machine of a course chip; its trigger carries the Lottery
// contact tag.
class LotteryMachine final : public GamblingMachine {};

}  // namespace ml
