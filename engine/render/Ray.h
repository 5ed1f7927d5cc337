#pragma once
#include "engine/math/Vec3.h"

namespace ml {

// A half line: origin plus a unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace ml
