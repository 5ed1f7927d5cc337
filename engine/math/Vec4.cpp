/*
 * Defines Vec4's two out-of-line helpers by forwarding to the templates shared with the other
 * vector sizes.
 */
#include "engine/math/Vec4.h"

namespace ml {

Vec4 Vec4::MoveTowards(Vec4 current, Vec4 target, float maxDistanceDelta) {
  return VecOps::MoveTowards(current, target, maxDistanceDelta);
}

Vec4 Vec4::ClampMagnitude(Vec4 v, float maxLength) { return VecOps::ClampMagnitude(v, maxLength); }

}  // namespace ml
