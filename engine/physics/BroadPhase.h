#pragma once
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/DynamicAabbTree.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/WorldShape.h"

namespace ml {

class Collider;
class Transform;

// One registered collider as the broad phase sees it: its current world
// shape and tight box, and the enlarged ("fat") box kept in the tree, which
// only changes when the tight box leaves it.
struct alignas(64) Proxy {
  // What the pair loop reads for every candidate comes first, in one cache line.
  Aabb fat;
  // How far its points may have moved in all, summed over every refit, and
  // the part of that not explained by moving the shape's centre.
  double travel = 0;
  double warp = 0;
  int body = -1;  // slot of the attached rigid body, -1 for static
  uint32_t serial = 0;
  int node = DynamicAabbTree::NONE;
  bool trigger = false;  // which tree holds it
  bool moved = false;    // queued to look for new pairs
  bool stale = false;    // its transform or shape changed since the last refit
  bool resting = false;  // static, out of the bodies' reach, left stale while it moves
  Aabb tight;
  WorldShape shape;
  Collider* collider = nullptr;  // null while the slot is free
  ObjectId colliderId;
  const Transform* transform = nullptr;
  // PhysicsWorld::BodySearchKey() at the last search for its rigid body.
  uint64_t bodySearchKey = UINT64_MAX;
};

// Proxies whose fat boxes overlap and of which at least one belongs to a
// body: the only pairs the step tests (static-static pairs never matter).
struct ProxyPair {
  int a;
  int b;
  bool touching = false;  // a trigger contact after the last step
  // A trigger and a body, not both of one body: the overlap matters unless
  // their layers ignore each other. Kept current as flags change.
  bool triggerPair = false;
  // The last narrow-phase answer stands while the two proxies' summed
  // travel stays below `expiry` (its travel then plus the slack found).
  bool overlap = false;
  double expiry = -INFINITY;  // never tested
  // A face contact also stands while the centres' offset (a's minus b's)
  // and the proxies' warp stay within its room.
  FaceContact face;
  Vec3 offsetAtTest;
  double warpAtTest = 0;
};

// Proxies in a dynamic AABB tree plus the persistent list of candidate
// pairs. Only proxies whose fat box moved look for new partners, so a
// course of thousands of resting colliders costs nothing per step.
class BroadPhase {
 public:
  int Add(Collider* collider, const Transform* transform, uint32_t serial, int body, bool trigger,
          const WorldShape& shape);
  void Remove(int id);
  // New shape for a proxy; re-places it in the tree when it left its fat box.
  void Update(int id, const WorldShape& shape);
  // The proxy now belongs to another body (or none): look for pairs again.
  void SetBody(int id, int body);
  void SetTrigger(int id, bool trigger);

  Proxy& Get(int id) { return proxies_.data()[id]; }
  const Proxy& Get(int id) const { return proxies_.data()[id]; }
  // Proxies of the colliders on one transform (null when there are none).
  const std::vector<int>* ProxiesOf(const Transform* t) const;
  size_t Count() const { return count_; }
  template <class F>
  void ForEach(F&& visit) {
    for (Proxy& p : proxies_)
      if (p.collider) visit(p);
  }

  // Adds the candidate pairs of every proxy moved since the last call.
  void FindNewPairs();
  const std::vector<ProxyPair>& Pairs() const { return pairs_; }
  // Visits every pair once (in no set order); keep(pair) may update the
  // pair and returns false to drop it.
  template <class F>
  void KeepPairs(F&& keep);
  template <class F>
  void ForEachPairOf(int id, F&& visit) const {
    for (const ProxyPair& p : pairs_)
      if (p.a == id || p.b == id) visit(p);
  }

  template <class F>
  void Query(const Aabb& box, bool triggers, F&& visit) const {
    solids_.Query(box, visit);
    if (triggers) triggers_.Query(box, visit);
  }
  // visit(id) returns the new ray length (to clip at the nearest hit).
  template <class F>
  void Raycast(const RaySlab& ray, float maxT, bool triggers, F&& visit) const {
    float t = maxT;
    solids_.Raycast(ray, t, [&](uint32_t id) { return t = visit(id); });
    if (triggers) triggers_.Raycast(ray, t, [&](uint32_t id) { return t = visit(id); });
  }

 private:
  static uint64_t Key(int a, int b);
  static Aabb Fatten(const Aabb& tight, Vec3 displacement);
  bool MayPair(const Proxy& a, const Proxy& b) const;
  static bool IsTriggerPair(const Proxy& a, const Proxy& b);
  void RefreshPairsOf(int id);
  void QueueMove(int id);
  void RemovePairsOf(int id);

  DynamicAabbTree& TreeOf(const Proxy& p) { return p.trigger ? triggers_ : solids_; }

  std::vector<Proxy> proxies_;
  std::vector<int> free_;
  size_t count_ = 0;
  DynamicAabbTree solids_;
  DynamicAabbTree triggers_;
  std::unordered_map<const Transform*, std::vector<int>> byTransform_;
  std::vector<int> moved_;
  std::vector<ProxyPair> pairs_;
  std::unordered_set<uint64_t> pairKeys_;
};

template <class F>
void BroadPhase::KeepPairs(F&& keep) {
  // A dropped pair takes the last one's place (which is then visited): no
  // shifting of the rest.
  ProxyPair* data = pairs_.data();
  size_t n = pairs_.size();
  for (size_t i = 0; i < n;) {
    if (keep(data[i])) {
      ++i;
      continue;
    }
    pairKeys_.erase(Key(data[i].a, data[i].b));
    if (i != --n) data[i] = data[n];
  }
  pairs_.resize(n);
}

}  // namespace ml
