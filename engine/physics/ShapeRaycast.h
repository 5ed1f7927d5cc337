#pragma once
#include "engine/math/Vec3.h"
#include "engine/physics/WorldShape.h"

namespace ml {

// Exact ray test against one shape. `direction` is a unit vector. A ray that
// starts inside the shape does not hit it (it can only leave). On a hit,
// `distance` is in [0, maxDistance] and `normal` is the outward unit normal.
bool RaycastShape(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                  Vec3& normal);

}  // namespace ml
