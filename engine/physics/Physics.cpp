/*
 * Static front for the current physics world, which is looked up afresh on each call. Queries are
 * handed on to it, with the overlap queries first turning their arguments into a world shape. With
 * no world, queries come back empty, setters have no effect and getters return a neutral value.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldShape.h"

namespace ml {

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::CurrentOrNull();
  // With no world the call stops before the forward, and hit is left as the caller had it.
  return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::CurrentOrNull();
  // The null hit asks only whether anything was struck.
  return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::CurrentOrNull();
  return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::CurrentOrNull();
  if (!w) return {};
  // A negative radius counts by its size.
  return w->Overlap(WorldShape::Sphere(centre, std::fabs(radius)), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vec3 centre, Vec3 halfExtents, Quat orientation, int32_t layerMask,
                                           QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::CurrentOrNull();
  if (!w) return {};
  // Normalized first, so that the three axes have unit length and the box's size comes from the
  // half extents alone.
  const Quat q = orientation.Normalized();
  const Vec3 axes[3] = {q * Vec3::Right(), q * Vec3::Up(), q * Vec3::Forward()};
  const Vec3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  return w->Overlap(WorldShape::Box(centre, axes, half), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(Vec3 point0, Vec3 point1, float radius, int32_t layerMask,
                                               QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::CurrentOrNull();
  if (!w) return {};
  return w->Overlap(WorldShape::Capsule(point0, point1, std::fabs(radius)), layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* w = PhysicsWorld::CurrentOrNull();
  // With no world, no pair of layers counts as ignored.
  return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

Vec3 Physics::Gravity() {
  PhysicsWorld* w = PhysicsWorld::CurrentOrNull();
  return w ? w->Gravity() : Vec3::Zero();
}

void Physics::SetGravity(Vec3 gravity) {
  // Nothing is remembered here: a value set while there is no world is lost.
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
  PhysicsWorld* w = PhysicsWorld::CurrentOrNull();
  // True without a world, in line with the documented default.
  return !w || w->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->SetQueriesHitTriggers(hit);
}

// Queries already refit the colliders they could return. This call also brings the others up to
// date and looks for new pairs.
void Physics::SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->SyncTransforms();
}

}  // namespace ml
