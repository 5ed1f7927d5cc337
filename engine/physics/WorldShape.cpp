/*
 * Returns a moved copy, shifting centre and segment ends for every kind.
 */
#include "engine/physics/WorldShape.h"

namespace ml {

WorldShape WorldShape::Translated(Vec3 d) const {
  WorldShape s = *this;
  s.centre += d;
  s.a += d;
  s.b += d;
  return s;
}

}  // namespace ml
