#pragma once
#include "engine/core/Behaviour.h"

namespace ml {

// Marks the goal area of a shop piece; it has no data and no behaviour.
class GoalArea : public Behaviour {};

}  // namespace ml
