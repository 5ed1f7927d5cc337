#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace ml {

class Collider;

// Queries and settings of the current physics world. With no physics world
// every query finds nothing. Colliders that are disabled or whose object is
// inactive are never found; trigger colliders only when asked for.
class Physics {
 public:
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
  static constexpr int32_t DEFAULT_RAYCAST_LAYERS = Layers::DEFAULT_RAYCAST;
  static constexpr int32_t ALL_LAYERS = Layers::ALL;

  // The nearest hit along the ray within maxDistance. A ray that starts
  // inside a collider does not hit that collider.
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                      int32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITE_DISTANCE,
                      int32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = INFINITE_DISTANCE,
                                            int32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  static std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, int32_t layerMask = ALL_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  static std::vector<Collider*> OverlapBox(Vec3 centre, Vec3 halfExtents, Quat orientation = Quat::Identity(),
                                           int32_t layerMask = ALL_LAYERS,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // A capsule between the centres of its two end spheres.
  static std::vector<Collider*> OverlapCapsule(Vec3 point0, Vec3 point1, float radius, int32_t layerMask = ALL_LAYERS,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static Vec3 Gravity();
  static void SetGravity(Vec3 gravity);
  // What QueryTriggerInteraction::UseGlobal means (default: hit triggers).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void SyncTransforms();
};

}  // namespace ml
