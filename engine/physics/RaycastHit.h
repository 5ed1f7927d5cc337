#pragma once
#include "engine/math/Vec3.h"

namespace ml {

class Collider;
class Rigidbody;

// Whether a query reports trigger colliders; UseGlobal follows
// Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// What a ray cast met: the point on the surface, its outward normal, the
// distance along the ray and the collider (with its body, if any).
struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
};

}  // namespace ml
