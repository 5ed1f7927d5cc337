#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/WorldShape.h"

namespace ml {

class Collider;
class Engine;
class Rigidbody;
class Transform;

// The physics of one engine: registered colliders and bodies, the fixed
// step (motion, push-out, trigger messages) and the queries. One is current
// at a time, like the World; colliders and bodies join the current one when
// enabled.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& Current();
  static PhysicsWorld* CurrentOrNull();
  // The live world with this id (worlds nest like the World), or null.
  static PhysicsWorld* Find(uint64_t id);
  uint64_t Id() const { return id_; }

  // Runs Step in the engine's physics phase (inside each fixed step).
  void Install(Engine& engine);
  // One fixed step: bodies move (MovePosition, forces, velocity), dynamic
  // bodies are pushed out of solid colliders, then trigger pairs are
  // compared with the step before and enter/exit messages sent.
  void Step();
  // Brings the broad phase up to date with moved transforms (a query does
  // this by itself for the colliders it may meet). Static colliders out of
  // every body's reach wait: no trigger pair can begin there.
  void SyncTransforms();
  // Room kept around the bodies' boxes, so that a static collider passing
  // by is refitted before it could matter.
  static constexpr float REACH_MARGIN = 2.f;

  // ---- queries ----------------------------------------------------------------
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers,
               RaycastHit* hit);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask,
                                     QueryTriggerInteraction triggers);
  // Colliders overlapping a shape, in registration order.
  std::vector<Collider*> Overlap(const WorldShape& shape, int32_t layerMask, QueryTriggerInteraction triggers);

  // ---- settings ---------------------------------------------------------------
  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 g) { gravity_ = g; }
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  size_t ColliderCount() const { return broad_.Count(); }
  size_t TouchingTriggerPairs() const;
  const BroadPhase& Broad() const { return broad_; }

  // ---- used by the components -----------------------------------------------
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ForgetCollider(Collider& c);
  void MarkShapeChanged(Collider& c);
  void MarkTriggerChanged(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);

 private:
  struct Body {
    Rigidbody* rb = nullptr;  // null while the slot is free
    std::vector<int> proxies;
  };
  struct SolidContact {
    int mine;   // proxy of the pushed body
    int other;  // proxy it must leave
  };

  void RegisterExisting();
  template <class F>
  void ForEachMovedProxy(F&& f);
  // Queues the proxies whose transform or shape changed since the last look.
  void CollectChanged();
  // Refits the queued proxies a query with this filter may meet; the rest
  // wait for the step (queries need no pairs, so none are searched).
  void SyncForQuery(int32_t layerMask, bool hitTriggers);
  void QueueStale(int proxy);
  bool MayRest(const Proxy& p) const;
  // The bodies' colliders' boxes, merged and widened by the margin.
  void FindReach();
  bool OutOfReach(const Proxy& p, const Aabb& tight) const;
  void Refit(int proxy);
  void Reattach(int proxy);
  bool AttachmentStillValid(const Proxy& p) const;
  // Changes whenever a search for a collider's body could find another one:
  // the hierarchy or the set of bodies changed.
  uint64_t BodySearchKey() const;
  Rigidbody* FindBody(const Collider& c) const;
  void SetProxyBody(int proxy, int body);
  void IntegrateBodies(float dt);
  bool PushOutBodies();
  bool PushOut(int body, const std::vector<SolidContact>& contacts);
  void UpdateTriggers();
  bool ShapesTouch(const Proxy& a, const Proxy& b, ProxyPair& pr) const;
  static float FaceRoom(const Proxy& a, const Proxy& b, const ProxyPair& pr);
  TriggerContact ContactOf(const ProxyPair& pr) const;
  bool Collides(const Proxy& a, const Proxy& b) const;
  bool PassesQuery(const Proxy& p, int32_t layerMask, bool hitTriggers) const;
  bool HitsTriggers(QueryTriggerInteraction q) const;

  BroadPhase broad_;
  TriggerTracker triggers_;
  std::vector<Body> bodies_;
  std::vector<int> freeBodies_;
  uint64_t bodiesVersion_ = 0;
  std::vector<int> stale_;         // proxies waiting for a refit, in the order they changed
  std::vector<Transform*> moved_;  // reused each step
  std::vector<SolidContact> solids_;
  Aabb reach_;
  bool anyReach_ = false;
  std::array<uint32_t, 32> layerCollides_;
  Vec3 gravity_{0, -9.81f, 0};
  bool queriesHitTriggers_ = true;
  bool anyLayerIgnored_ = false;  // spares the layer look-ups while all collide
  uint32_t nextSerial_ = 1;
  bool stepping_ = false;
  Engine* engine_ = nullptr;
  uint32_t system_ = 0;
  uint64_t id_;
  PhysicsWorld* previous_ = nullptr;
};

}  // namespace ml
