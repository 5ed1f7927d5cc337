/*
 * Keeps one slot per collider, a solid and a trigger tree of fat boxes, and a persistent list of
 * candidate pairs. Add, SetBody and an Update that leaves the fat box queue a proxy; FindNewPairs
 * then queries both trees with each queued box and appends the pairs not yet known. pairKeys_
 * mirrors pairs_, so the two must change together. Pairs leave through RemovePairsOf or KeepPairs.
 */
#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeOverlap.h"

namespace ml {
namespace {
// Slack around a tight box; a proxy moving less than this stays put.
constexpr float FAT_MARGIN = 0.1f;
// Movers get room ahead of them, up to a limit so a teleport does not leave
// a huge box behind.
constexpr float PREDICT_FACTOR = 4.f;
constexpr float MAX_PREDICTION = 3.f;
}  // namespace

// Orders the ids so that (7, 3) and (3, 7) share one key, with 3 in the high half and 7 in the
// low.
uint64_t BroadPhase::Key(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// Grows the box only on the side it moves towards, on top of the margin: a displacement of 0.5 on
// x adds 2 to max.x, -0.5 takes 2 from min.x, and 1 is capped at 3.
Aabb BroadPhase::Fatten(const Aabb& tight, Vec3 displacement) {
  Aabb fat = tight.Expanded(FAT_MARGIN);
  for (int i = 0; i < 3; ++i) {
    const float ahead = std::clamp(displacement[i] * PREDICT_FACTOR, -MAX_PREDICTION, MAX_PREDICTION);
    if (ahead > 0)
      fat.max[i] += ahead;
    else
      fat.min[i] += ahead;
  }
  return fat;
}

int BroadPhase::Add(Collider* collider, const Transform* transform, uint32_t serial, int body, bool trigger,
                    const WorldShape& shape) {
  int id;
  if (free_.empty()) {
    id = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
  } else {
    id = free_.back();
    free_.pop_back();
  }
  // Taken after emplace_back, which may relocate the proxies; a reference from Get must not be
  // held across an Add.
  Proxy& p = Get(id);
  p = Proxy{};
  p.collider = collider;
  p.colliderId = collider->Id();
  p.transform = transform;
  p.serial = serial;
  p.body = body;
  p.trigger = trigger;
  p.shape = shape;
  p.tight = shape.Bounds();
  // Static colliders rarely move: their boxes need no slack until they do.
  p.fat = body >= 0 ? Fatten(p.tight, Vec3::Zero()) : p.tight;
  p.node = TreeOf(p).Insert(p.fat, static_cast<uint32_t>(id));
  byTransform_[transform].push_back(id);
  ++count_;
  QueueMove(id);
  return id;
}

void BroadPhase::Remove(int id) {
  Proxy& p = Get(id);
  // Pairs and tree node go before the slot is reset: p.trigger picks the tree, p.node the leaf,
  // and the next owner of this id must not inherit old pairs.
  RemovePairsOf(id);
  TreeOf(p).Remove(p.node);
  auto it = byTransform_.find(p.transform);
  if (it != byTransform_.end()) {
    std::erase(it->second, id);
    if (it->second.empty()) byTransform_.erase(it);
  }
  p = Proxy{};
  free_.push_back(id);
  --count_;
}

void BroadPhase::Update(int id, const WorldShape& shape) {
  Proxy& p = Get(id);
  // Splitting off the centre's shift costs nothing for a pure translation.
  const Vec3 shift = shape.centre - p.shape.centre;
  // Compares the old shape with the new, so it must run before p.shape is overwritten. The sums
  // are updated even if the fat box still holds, because cached pair answers expire by travel, not
  // by tree moves.
  const float warp = WarpBound(p.shape, shape);
  p.warp += warp;
  p.travel += shift.Magnitude() + warp;
  p.shape = shape;
  p.tight = shape.Bounds();
  if (p.fat.Contains(p.tight)) return;
  p.fat = Fatten(p.tight, p.tight.Centre() - p.fat.Centre());
  TreeOf(p).Move(p.node, p.fat);
  QueueMove(id);
}

void BroadPhase::SetTrigger(int id, bool trigger) {
  Proxy& p = Get(id);
  if (p.trigger == trigger) return;
  // TreeOf reads p.trigger, so the node must leave its old tree before the flag flips and enter
  // the other one after.
  TreeOf(p).Remove(p.node);
  p.trigger = trigger;
  p.node = TreeOf(p).Insert(p.fat, static_cast<uint32_t>(id));
  RefreshPairsOf(id);
}

void BroadPhase::SetBody(int id, int body) {
  Get(id).body = body;
  RefreshPairsOf(id);
  // The tree box is unchanged, but a new search can find partners that MayPair refused under the
  // old body.
  QueueMove(id);
}

bool BroadPhase::IsTriggerPair(const Proxy& a, const Proxy& b) {
  if (!a.trigger && !b.trigger) return false;
  return (a.body >= 0 || b.body >= 0) && a.body != b.body;
}

void BroadPhase::RefreshPairsOf(int id) {
  for (ProxyPair& pr : pairs_)
    if (pr.a == id || pr.b == id) pr.triggerPair = IsTriggerPair(Get(pr.a), Get(pr.b));
}

const std::vector<int>* BroadPhase::ProxiesOf(const Transform* t) const {
  auto it = byTransform_.find(t);
  return it == byTransform_.end() ? nullptr : &it->second;
}

void BroadPhase::QueueMove(int id) {
  Proxy& p = Get(id);
  if (p.moved) return;
  p.moved = true;
  moved_.push_back(id);
}

bool BroadPhase::MayPair(const Proxy& a, const Proxy& b) const {
  if (a.body < 0 && b.body < 0) return false;
  return a.body != b.body;  // a body's own colliders never pair
}

void BroadPhase::FindNewPairs() {
  solids_.RebuildIfGrown();
  triggers_.RebuildIfGrown();
  for (size_t i = 0; i < moved_.size(); ++i) {
    const int id = moved_[i];
    Proxy& p = Get(id);
    // An id removed since it was queued has no collider. One removed and added again is listed
    // twice; the first visit clears moved, so the second is skipped.
    if (!p.collider || !p.moved) continue;
    p.moved = false;
    auto consider = [&](uint32_t other) {
      const int o = static_cast<int>(other);
      if (o == id || !MayPair(p, Get(o))) return;
      // Two moved proxies find each other from both sides, and older pairs are found again; the
      // failed insert keeps each listed once.
      if (!pairKeys_.insert(Key(id, o)).second) return;
      ProxyPair& pr = pairs_.emplace_back();
      pr.a = std::min(id, o);
      pr.b = std::max(id, o);
      pr.triggerPair = IsTriggerPair(p, Get(o));
    };
    solids_.Query(p.fat, consider);
    triggers_.Query(p.fat, consider);
  }
  moved_.clear();
}

void BroadPhase::RemovePairsOf(int id) {
  // Compacts in place, w trailing r, so the remaining pairs keep their order.
  size_t w = 0;
  for (size_t r = 0; r < pairs_.size(); ++r) {
    const ProxyPair pr = pairs_[r];
    if (pr.a == id || pr.b == id) {
      pairKeys_.erase(Key(pr.a, pr.b));
    } else {
      pairs_[w++] = pr;
    }
  }
  pairs_.resize(w);
}

}  // namespace ml
