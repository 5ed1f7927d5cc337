#pragma once
#include "engine/physics/WorldShape.h"

namespace ml {

// Exact overlap test of two shapes; touching counts as overlapping.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

// The same answer plus `slack`: a lower bound on how far the shapes must
// move relative to each other (any point of either) before it can change.
// The step skips pairs whose shapes have moved less than that since.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, float& slack);

// An upper bound on how far any point of a shape moved between two poses.
float MotionBound(const WorldShape& from, const WorldShape& to);

}  // namespace ml
