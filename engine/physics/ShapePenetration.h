#pragma once
#include "engine/math/Vec3.h"
#include "engine/physics/WorldShape.h"

namespace ml {

// How far and in which direction `moving` must be translated to stop
// overlapping `fixed`. False when they do not overlap. `normal` is a unit
// vector pointing away from `fixed`; `depth` is positive. Rounded shapes
// against anything, and boxes against boxes, give the exact minimum; a
// capsule whose core segment is inside a box gets a separating-axis push
// that clears it fully.
bool ShapePenetration(const WorldShape& moving, const WorldShape& fixed, Vec3& normal, float& depth);

}  // namespace ml
