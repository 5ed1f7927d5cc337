/*
 * Runs the physics of one world: it tracks colliders as broad-phase proxies, moves bodies, pushes
 * them out of solid colliders and reports trigger contacts. A step integrates, syncs moved
 * transforms into the broad phase, pushes out, syncs again if that moved anything, and then
 * updates the triggers. Changes between steps only queue a proxy in stale_; a step or a query
 * refits it later. Proxies name their body by index and bodies list their proxies, so the two
 * sides must change together. Serials, given in order of registration, settle ties so that results
 * do not depend on the tree's layout.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/ShapePenetration.h"
#include "engine/physics/ShapeRaycast.h"

namespace ml {
namespace {
// The newest world; the older ones hang behind it through previous_.
PhysicsWorld* g_physics = nullptr;
// Raised before use, so the first world gets 1 and 0 stays free to mean no world.
uint64_t g_lastWorldId = 0;

// Replaces an infinite ray length, since infinity times a zero direction component would give NaN.
constexpr float MAX_RAY = 1e30f;
constexpr float MIN_DIRECTION = 1e-12f;
// Push-out passes per body and step: enough for a corner of two walls and a floor.
constexpr int PUSH_ITERATIONS = 4;
// Penetration left alone, so bodies resting on a surface do not jitter.
constexpr float PUSH_SLOP = 1e-5f;
}  // namespace

PhysicsWorld::PhysicsWorld() : id_(++g_lastWorldId), previous_(g_physics) {
  g_physics = this;
  // All bits set: each layer starts out colliding with every other.
  layerCollides_.fill(~0u);
  RegisterExisting();
}

PhysicsWorld::~PhysicsWorld() {
  // The engine pointer is only compared until it proves to be the current engine, as it may have
  // been destroyed before this world.
  if (engine_ && Engine::CurrentOrNull() == engine_) engine_->RemoveSystem(system_);
  // Colliders that outlive us stop being tracked; they keep our id and so
  // never call back.
  broad_.ForEach([](Proxy& p) {
    if (!Object::IsAlive(p.colliderId)) return;
    p.collider->proxy_ = -1;
    p.collider->GetTransform().SetChangeTracking(false);
  });
  // Worlds have to end in the reverse order of their creation, because this puts back the one that
  // was current before.
  g_physics = previous_;
}

PhysicsWorld& PhysicsWorld::Current() {
  assert(g_physics && "no physics world is current");
  return *g_physics;
}

PhysicsWorld* PhysicsWorld::CurrentOrNull() { return g_physics; }

// Searches the whole chain, so a collider registered with an older world still reaches it while a
// newer one is current.
PhysicsWorld* PhysicsWorld::Find(uint64_t id) {
  for (PhysicsWorld* w = g_physics; w; w = w->previous_)
    if (w->id_ == id) return w;
  return nullptr;
}

void PhysicsWorld::Install(Engine& engine) {
  if (engine_ == &engine) return;
  if (engine_ && Engine::CurrentOrNull() == engine_) engine_->RemoveSystem(system_);
  engine_ = &engine;
  // The callback captures this world, which is why the destructor and a later Install take the
  // system out again.
  system_ = engine.AddSystem(FramePhase::Physics, [this] { Step(); });
}

void PhysicsWorld::RegisterExisting() {
  if (!World::CurrentOrNull()) return;
  // Bodies go first, so that each collider finds its body as it is added and need not be attached
  // a second time.
  for (Rigidbody* rb : SceneObject::FindObjectsOfType<Rigidbody>())
    if (rb->IsActiveAndEnabled() && rb->IsAwoken()) AddBody(*rb);
  for (Collider* c : SceneObject::FindObjectsOfType<Collider>())
    if (c->IsActiveAndEnabled() && c->IsAwoken()) AddCollider(*c);
}

// ---- registration -------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.worldId_ == id_ && c.proxy_ >= 0) return;
  // A collider that is enabled again in the same world keeps its serial, and with it its place in
  // tie-breaks.
  if (c.worldId_ != id_) {
    c.worldId_ = id_;
    c.serial_ = nextSerial_++;
  }
  Rigidbody* rb = FindBody(c);
  c.attached_ = rb;
  const int body = rb ? rb->index_ : -1;
  Transform& t = c.GetTransform();
  t.SetChangeTracking(true);
  c.proxy_ = broad_.Add(&c, &t, c.serial_, body, c.IsTrigger(), c.ComputeWorldShape());
  if (body >= 0) bodies_[static_cast<size_t>(body)].proxies.push_back(c.proxy_);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.worldId_ != id_ || c.proxy_ < 0) return;
  const int id = c.proxy_;
  const Proxy& p = broad_.Get(id);
  if (p.body >= 0) std::erase(bodies_[static_cast<size_t>(p.body)].proxies, id);
  Transform* t = &c.GetTransform();
  // Done before the proxy is removed, because ContactOf reads the colliders and serials of both
  // proxies.
  broad_.ForEachPairOf(id, [&](const ProxyPair& pr) {
    if (pr.touching) triggers_.Orphaned(ContactOf(pr));
  });
  broad_.Remove(id);
  // An id left in the queue would make the next sync refit a proxy that is gone.
  std::erase(stale_, id);
  c.proxy_ = -1;
  // Several colliders can share one transform, so tracking stops only with the last of them.
  if (!broad_.ProxiesOf(t)) t->SetChangeTracking(false);
}

void PhysicsWorld::ForgetCollider(Collider& c) {
  // Removal comes first because it can still hand contacts of this collider to triggers_, which
  // the next call then forgets.
  RemoveCollider(c);
  triggers_.Forget(c);
}

void PhysicsWorld::MarkShapeChanged(Collider& c) {
  if (c.proxy_ >= 0) QueueStale(c.proxy_);
}

void PhysicsWorld::MarkTriggerChanged(Collider& c) {
  if (c.proxy_ >= 0) broad_.SetTrigger(c.proxy_, c.IsTrigger());
}

TriggerContact PhysicsWorld::ContactOf(const ProxyPair& pr) const {
  const Proxy& a = broad_.Get(pr.a);
  const Proxy& b = broad_.Get(pr.b);
  return TriggerContact::Make(a.collider, a.serial, b.collider, b.serial);
}

size_t PhysicsWorld::TouchingTriggerPairs() const {
  size_t n = 0;
  for (const ProxyPair& pr : broad_.Pairs()) n += pr.touching;
  return n;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.worldId_ == id_ && rb.index_ >= 0) return;
  rb.worldId_ = id_;
  int i;
  // Freed slots are reused and the others stay where they are, since proxies and bodies hold these
  // indices.
  if (freeBodies_.empty()) {
    i = static_cast<int>(bodies_.size());
    bodies_.emplace_back();
  } else {
    i = freeBodies_.back();
    freeBodies_.pop_back();
  }
  bodies_[static_cast<size_t>(i)].rb = &rb;
  rb.index_ = i;
  // Raised before the Reattach calls, which store the resulting search key in each proxy.
  ++bodiesVersion_;
  // Colliders at or below the body may belong to it now.
  for (Collider* c : rb.GetSceneObject().GetComponentsInChildren<Collider>(true))
    if (c->worldId_ == id_ && c->proxy_ >= 0) Reattach(c->proxy_);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.worldId_ != id_ || rb.index_ < 0) return;
  const size_t i = static_cast<size_t>(rb.index_);
  // Moved out before the loop, because Reattach changes the body's own proxy list while these ids
  // are walked.
  const std::vector<int> proxies = std::move(bodies_[i].proxies);
  bodies_[i] = Body{};
  freeBodies_.push_back(rb.index_);
  // Cleared before reattaching, so that FindBody passes this body over and can settle on one
  // further up.
  rb.index_ = -1;
  ++bodiesVersion_;
  for (int p : proxies) Reattach(p);
}

// Walks from the collider's own object to the root, and the first registered body wins. A body
// without an index is skipped, so a collider under a disabled body belongs to the next one above
// it.
Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
  for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
    for (const auto& comp : t->GetSceneObject().Components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (rb && rb->worldId_ == id_ && rb->index_ >= 0) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::Reattach(int proxy) {
  Proxy& p = broad_.Get(proxy);
  p.bodySearchKey = BodySearchKey();
  Rigidbody* rb = FindBody(*p.collider);
  p.collider->attached_ = rb;
  SetProxyBody(proxy, rb ? rb->index_ : -1);
}

// Keeps the proxy's body index and the bodies' proxy lists in step: the id leaves the old list and
// joins the new one before the broad phase is told.
void PhysicsWorld::SetProxyBody(int proxy, int body) {
  const int old = broad_.Get(proxy).body;
  if (old == body) return;
  if (old >= 0) std::erase(bodies_[static_cast<size_t>(old)].proxies, proxy);
  if (body >= 0) bodies_[static_cast<size_t>(body)].proxies.push_back(proxy);
  broad_.SetBody(proxy, body);
}

bool PhysicsWorld::AttachmentStillValid(const Proxy& p) const {
  if (p.body < 0) return false;  // a moved static collider may have found a body
  // The slot still has its body, because RemoveBody reattaches a slot's proxies when it empties
  // it.
  const Transform* bodyTransform = &bodies_[static_cast<size_t>(p.body)].rb->GetTransform();
  for (const Transform* t = p.transform; t; t = t->Parent())
    if (t == bodyTransform) return true;
  return false;
}

uint64_t PhysicsWorld::BodySearchKey() const {
  // A collider's body can change only with its ancestors or the bodies.
  const World* w = World::CurrentOrNull();
  // Without a world there is no version to compare, and the maximum tells callers to search every
  // time.
  return w ? w->HierarchyVersion() + bodiesVersion_ : UINT64_MAX;
}

// ---- sync ---------------------------------------------------------------------

void PhysicsWorld::Refit(int proxy) {
  Proxy& p = broad_.Get(proxy);
  if (!p.collider) return;
  // A moving collider without a body (a flying pickup) searches again only
  // when the answer could have changed.
  if (!AttachmentStillValid(p)) {
    const uint64_t key = BodySearchKey();
    if (key == UINT64_MAX || key != p.bodySearchKey) Reattach(proxy);
  }
  broad_.Update(proxy, p.collider->ComputeWorldShape());
}

void PhysicsWorld::QueueStale(int proxy) {
  Proxy& p = broad_.Get(proxy);
  // A resting collider that changes again is looked at afresh.
  p.resting = false;
  // The flag keeps each id in the queue at most once, however often its collider changes before
  // the next sync.
  if (p.stale) return;
  p.stale = true;
  stale_.push_back(proxy);
}

// Calls `f` with every proxy whose transform moved since the last look.
template <class F>
void PhysicsWorld::ForEachMovedProxy(F&& f) {
  World* w = World::CurrentOrNull();
  if (!w) return;
  w->TakeChangedTransforms(moved_);
  for (Transform* t : moved_) {
    if (const std::vector<int>* ids = broad_.ProxiesOf(t))
      for (int p : *ids) f(p);
  }
}

void PhysicsWorld::CollectChanged() {
  ForEachMovedProxy([this](int p) { QueueStale(p); });
}

// Works through the queue twice. The first pass refits proxies that have a body or need a new body
// search, along with those left resting by an earlier sync; the second compares the remaining
// static ones with the bodies' reach. Both passes compact the queue in place by writing the kept
// ids over the handled ones.
void PhysicsWorld::SyncTransforms() {
  CollectChanged();
  // The bodies' colliders first, so that their boxes tell which static
  // ones are out of their reach. Those rest while they keep moving; one
  // that has stopped is refitted a step late, which no body can notice.
  size_t kept = 0;
  for (size_t i = 0; i < stale_.size(); ++i) {
    const int id = stale_[i];
    Proxy& p = broad_.Get(id);
    // A proxy that moved again had its resting flag cleared by QueueStale. One still marked has
    // not changed since the last sync, so it is refitted now and leaves the queue.
    if (!p.resting && MayRest(p)) {
      stale_[kept++] = id;
    } else {
      p.stale = p.resting = false;
      Refit(id);
    }
  }
  stale_.resize(kept);
  FindReach();
  kept = 0;
  for (size_t i = 0; i < stale_.size(); ++i) {
    const int id = stale_[i];
    Proxy& p = broad_.Get(id);
    const WorldShape shape = p.collider->ComputeWorldShape();
    if (OutOfReach(p, shape.Bounds())) {
      p.resting = true;
      stale_[kept++] = id;
    } else {
      p.stale = false;
      broad_.Update(id, shape);
    }
  }
  stale_.resize(kept);
  // Comes last, when the boxes of this sync are all in place.
  broad_.FindNewPairs();
}

bool PhysicsWorld::MayRest(const Proxy& p) const {
  // A static collider whose body search still stands: its refit would be
  // the new shape alone.
  if (!p.collider || p.body >= 0) return false;
  const uint64_t key = BodySearchKey();
  return key != UINT64_MAX && key == p.bodySearchKey;
}

// Joins the fat boxes of all bodies' colliders into one box. Two bodies far apart therefore also
// cover the space between them, and static colliders there count as within reach. If no body has a
// collider, anyReach_ stays false and every static candidate may rest.
void PhysicsWorld::FindReach() {
  anyReach_ = false;
  for (const Body& b : bodies_) {
    if (!b.rb) continue;
    for (int id : b.proxies) {
      const Aabb& fat = broad_.Get(id).fat;
      reach_ = anyReach_ ? Aabb::Union(reach_, fat) : fat;
      anyReach_ = true;
    }
  }
  if (anyReach_) reach_ = reach_.Expanded(REACH_MARGIN);
}

bool PhysicsWorld::OutOfReach(const Proxy& p, const Aabb& tight) const {
  // Its box in the tree must be out of reach too, or a body could still
  // pair with where it was.
  return !anyReach_ || (!tight.Overlaps(reach_) && !p.fat.Overlaps(reach_));
}

// Refits just the queued proxies the query could return, including resting ones, so a query never
// sees the shape they rested with. New pairs are not looked for, as queries walk the tree and not
// the pair list.
void PhysicsWorld::SyncForQuery(int32_t layerMask, bool hitTriggers) {
  CollectChanged();
  // Colliders the query skips anyway (the player's own parts under a ground
  // ray) keep their old shape until the step, which sees only the last move.
  size_t kept = 0;
  for (size_t i = 0; i < stale_.size(); ++i) {
    const int id = stale_[i];
    Proxy& p = broad_.Get(id);
    if (PassesQuery(p, layerMask, hitTriggers)) {
      p.stale = p.resting = false;
      Refit(id);
    } else {
      stale_[kept++] = id;
    }
  }
  stale_.resize(kept);
}

// ---- step ---------------------------------------------------------------------

void PhysicsWorld::Step() {
  // A call made from within a step returns at once, because the queue and the contact lists are
  // members the outer step is still using.
  if (stepping_) return;
  stepping_ = true;
  IntegrateBodies(Time::FixedDeltaTime());
  SyncTransforms();
  // A push moves transforms, so the proxies are synced again before the triggers are tested
  // against them.
  if (PushOutBodies()) SyncTransforms();
  UpdateTriggers();
  stepping_ = false;
}

void PhysicsWorld::IntegrateBodies(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (Rigidbody* rb = bodies_[i].rb) rb->Integrate(dt, gravity_);
}

bool PhysicsWorld::Collides(const Proxy& a, const Proxy& b) const {
  // Spares the two layer lookups as long as no pair of layers is ignored.
  if (!anyLayerIgnored_) return true;
  const int la = a.collider->Layer(), lb = b.collider->Layer();
  // Layers outside the table cannot be ignored, so they collide with everything.
  if (la < 0 || la >= Layers::COUNT || lb < 0 || lb >= Layers::COUNT) return true;
  return (layerCollides_[static_cast<size_t>(la)] >> lb) & 1u;
}

bool PhysicsWorld::PushOutBodies() {
  bool moved = false;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    // Pushes write transforms, while the proxies keep the shapes of the last sync. Each body is
    // therefore tested against where the others stood before any push.
    const Body& body = bodies_[i];
    if (!body.rb || body.rb->IsKinematic()) continue;
    const Transform* own = &body.rb->GetTransform();
    solids_.clear();
    for (int mine : body.proxies) {
      const Proxy& m = broad_.Get(mine);
      if (m.trigger) continue;
      broad_.Query(m.tight, false, [&](uint32_t id) {
        const int other = static_cast<int>(id);
        const Proxy& o = broad_.Get(other);
        // Moving a body also moves whatever hangs below it: no push can part them.
        if (o.body == m.body || !m.tight.Overlaps(o.tight) || !Collides(m, o) || o.transform->IsChildOf(own)) return;
        solids_.push_back({mine, other});
      });
    }
    // Equal depths go to the older collider, so pushes never depend on tree order.
    std::sort(solids_.begin(), solids_.end(), [&](const SolidContact& l, const SolidContact& r) {
      return l.mine != r.mine ? l.mine < r.mine : broad_.Get(l.other).serial < broad_.Get(r.other).serial;
    });
    // PushOut stands to the left of the ||, so it still runs for this body when an earlier one has
    // already moved.
    if (!solids_.empty()) moved = PushOut(static_cast<int>(i), solids_) || moved;
  }
  return moved;
}

// Each pass looks for the deepest contact with the correction so far applied, and adds a push
// along its normal. Taking one contact at a time matters because a push out of one collider often
// clears or changes the others. The transform is written once at the end.
bool PhysicsWorld::PushOut(int body, const std::vector<SolidContact>& contacts) {
  Rigidbody& rb = *bodies_[static_cast<size_t>(body)].rb;
  Vec3 delta;
  for (int pass = 0; pass < PUSH_ITERATIONS; ++pass) {
    // Starting from the tolerance means shallower contacts never count, and the passes end when
    // nothing deeper is left.
    float deepest = PUSH_SLOP;
    Vec3 normal;
    const Proxy* against = nullptr;
    for (const SolidContact& c : contacts) {
      const Proxy& mine = broad_.Get(c.mine);
      const Proxy& other = broad_.Get(c.other);
      if (!mine.tight.Translated(delta).Overlaps(other.tight)) continue;
      Vec3 n;
      float depth = 0;
      // Strictly deeper, so that on a tie the earlier entry of the sorted list stands.
      if (ShapePenetration(mine.shape.Translated(delta), other.shape, n, depth) && depth > deepest) {
        deepest = depth;
        normal = n;
        against = &other;
      }
    }
    if (!against) break;
    // Static and kinematic obstacles leave the whole push to this body. Against a dynamic one, a
    // body of mass 1 meeting mass 3 moves by 3 / (3 + 1), three quarters of the depth, in this
    // pass.
    float share = 1;
    if (against->body >= 0) {
      const Rigidbody& o = *bodies_[static_cast<size_t>(against->body)].rb;
      // Two dynamic bodies share the correction by mass; each takes its part.
      if (!o.IsKinematic()) share = o.Mass() / (o.Mass() + rb.Mass());
    }
    delta += normal * (deepest * share);
    rb.StopAgainst(normal);
  }
  // Leaving the transform unwritten also spares the step its second sync.
  if (delta == Vec3::Zero()) return false;
  Transform& t = rb.GetTransform();
  t.SetPosition(t.Position() + delta);
  return true;
}

// Tests the pair exactly and notes how long the answer holds. The warp and the centre offset are
// stored as they are now, so that FaceRoom can later measure the motion since this test.
bool PhysicsWorld::ShapesTouch(const Proxy& a, const Proxy& b, ProxyPair& pr) const {
  float slack = 0;
  pr.warpAtTest = a.warp + b.warp;
  pr.offsetAtTest = a.shape.centre - b.shape.centre;
  float gap = 0;
  for (int i = 0; i < 3; ++i) {
    // The widest separation along any axis; one positive axis is enough to part the boxes. If a
    // ends at x = 2 and b starts at x = 5, the gap is 3.
    gap = std::max(gap, a.tight.min[i] - b.tight.max[i]);
    gap = std::max(gap, b.tight.min[i] - a.tight.max[i]);
  }
  if (gap > 0) {
    // Apart: no face contact (the narrow phase sets its own otherwise).
    slack = gap;
    pr.face.out = -1;
    pr.overlap = false;
  } else {
    pr.overlap = ShapesOverlap(a.shape, b.shape, slack, pr.face);
  }
  // A total of travel, not a distance still to go: proxies that have travelled 10 and 4 with a
  // slack of 3 give 17, and the answer stands until their sum reaches it.
  pr.expiry = a.travel + b.travel + slack;
  return pr.overlap;
}

// Gives the motion still left before a face contact could end, from how far the centres have
// shifted against each other and how much warp was added since the test. The result is -1 when the
// pair did not overlap or has no valid face, which sends the caller to a full test.
float PhysicsWorld::FaceRoom(const Proxy& a, const Proxy& b, const ProxyPair& pr) {
  if (!pr.overlap || !pr.face.Valid()) return -1;
  const Vec3 move = (a.shape.centre - b.shape.centre) - pr.offsetAtTest;
  return pr.face.Room(move, static_cast<float>(a.warp + b.warp - pr.warpAtTest));
}

void PhysicsWorld::UpdateTriggers() {
  broad_.KeepPairs([&](ProxyPair& pr) {
    const Proxy& a = broad_.Get(pr.a);
    const Proxy& b = broad_.Get(pr.b);
    bool keep = true;
    // A touching pair whose layers are now ignored skips the first branch with this false, and so
    // is reported as ended below.
    bool now = pr.triggerPair && Collides(a, b);
    // Within the slack of the last test neither the shapes' overlap nor the
    // fat boxes' can have changed enough to matter: a pair kept a little
    // longer costs nothing.
    const double travel = a.travel + b.travel;
    // Stays at -1 when the travel test alone decides, and the expiry is then left as it was.
    float room = -1;
    if (now && (travel < pr.expiry || (room = FaceRoom(a, b, pr)) >= 0)) {
      // A face contact with room left stands until the proxies have
      // travelled that much further: no need to look again before.
      if (room > 0) pr.expiry = travel + room;
      now = pr.overlap;
    } else {
      // Once the fat boxes part, the pair is dropped. That also makes the touching state false, so
      // its contact ends before the pair goes.
      keep = a.fat.Overlaps(b.fat);
      now = now && keep && ShapesTouch(a, b, pr);
    }
    if (now != pr.touching) {
      pr.touching = now;
      if (now) {
        triggers_.Began(ContactOf(pr));
      } else {
        triggers_.Ended(ContactOf(pr));
      }
    }
    return keep;
  });
  // Sent after the walk, so that reactions to a contact cannot change the pair list while it is
  // being walked.
  triggers_.Send();
}

// ---- queries ------------------------------------------------------------------

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

bool PhysicsWorld::PassesQuery(const Proxy& p, int32_t layerMask, bool hitTriggers) const {
  return (hitTriggers || !p.trigger) && Layers::Contains(layerMask, p.collider->Layer());
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  const bool hitTriggers = HitsTriggers(triggers);
  // Comes before the walk of the tree, which only knows the boxes of the last refit.
  SyncForQuery(layerMask, hitTriggers);
  const float len = direction.Magnitude();
  // Too short a direction cannot be normalized, and the negated test also catches a NaN distance.
  if (len <= MIN_DIRECTION || !(maxDistance > 0)) return false;
  const Vec3 d = direction / len;
  int best = -1;
  float bestT = std::min(maxDistance, MAX_RAY);
  Vec3 bestN;
  broad_.Raycast(RaySlab(origin, d), bestT, hitTriggers, [&](uint32_t id) {
    const Proxy& p = broad_.Get(static_cast<int>(id));
    if (!PassesQuery(p, layerMask, hitTriggers)) return bestT;
    float t = 0;
    Vec3 n;
    // The nearest hit so far limits the cast, so the serial comparison below is meant to decide
    // only between equal distances. Each return hands that limit back to the tree, which skips
    // boxes beyond it.
    if (!RaycastShape(p.shape, origin, d, bestT, t, n)) return bestT;
    // Equal distances go to the older collider, so results never depend on tree order.
    if (best < 0 || t < bestT || p.serial < broad_.Get(best).serial) {
      best = static_cast<int>(id);
      bestT = t;
      bestN = n;
    }
    return bestT;
  });
  if (best < 0) return false;
  if (hit) {
    const Proxy& p = broad_.Get(best);
    *hit = RaycastHit{origin + d * bestT, bestN, bestT, p.collider, p.collider->AttachedRigidbody()};
  }
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
  const bool hitTriggers = HitsTriggers(triggers);
  SyncForQuery(layerMask, hitTriggers);
  std::vector<RaycastHit> hits;
  const float len = direction.Magnitude();
  if (len <= MIN_DIRECTION || !(maxDistance > 0)) return hits;
  const Vec3 d = direction / len;
  const float maxT = std::min(maxDistance, MAX_RAY);
  // The serial travels beside each hit, because it is needed for sorting and the hit itself does
  // not carry it.
  std::vector<std::pair<uint32_t, RaycastHit>> found;
  broad_.Raycast(RaySlab(origin, d), maxT, hitTriggers, [&](uint32_t id) {
    const Proxy& p = broad_.Get(static_cast<int>(id));
    float t = 0;
    Vec3 n;
    if (PassesQuery(p, layerMask, hitTriggers) && RaycastShape(p.shape, origin, d, maxT, t, n))
      found.push_back({p.serial, {origin + d * t, n, t, p.collider, p.collider->AttachedRigidbody()}});
    // Always the full length: every hit is wanted, so the ray is never shortened.
    return maxT;
  });
  std::sort(found.begin(), found.end(), [](const auto& l, const auto& r) {
    return l.second.distance != r.second.distance ? l.second.distance < r.second.distance : l.first < r.first;
  });
  for (const auto& f : found) hits.push_back(f.second);
  return hits;
}

std::vector<Collider*> PhysicsWorld::Overlap(const WorldShape& shape, int32_t layerMask,
                                             QueryTriggerInteraction triggers) {
  const bool hitTriggers = HitsTriggers(triggers);
  SyncForQuery(layerMask, hitTriggers);
  std::vector<std::pair<uint32_t, Collider*>> found;
  broad_.Query(shape.Bounds(), hitTriggers, [&](uint32_t id) {
    const Proxy& p = broad_.Get(static_cast<int>(id));
    // The tree compares boxes only, so the exact shape test follows, after the cheaper filter.
    if (PassesQuery(p, layerMask, hitTriggers) && ShapesOverlap(p.shape, shape))
      found.push_back({p.serial, p.collider});
  });
  // Oldest collider first, whatever order the tree visited them in.
  std::sort(found.begin(), found.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

// ---- settings -----------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::COUNT || layerB < 0 || layerB >= Layers::COUNT) return;
  // Changes one direction of the pair. It is called for both rows, so that Collides gets the same
  // answer whichever proxy comes first; ignoring 9 and 10 clears bit 10 of row 9 and bit 9 of row
  // 10.
  auto set = [&](int row, int col) {
    uint32_t& bits = layerCollides_[static_cast<size_t>(row)];
    bits = ignore ? bits & ~(1u << col) : bits | (1u << col);
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Looked up over all rows again, because allowing one pair may leave others ignored.
  anyLayerIgnored_ = std::any_of(layerCollides_.begin(), layerCollides_.end(), [](uint32_t m) { return m != ~0u; });
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= Layers::COUNT || layerB < 0 || layerB >= Layers::COUNT) return false;
  // A set bit means the layers collide, so the answer is its inverse.
  return ((layerCollides_[static_cast<size_t>(layerA)] >> layerB) & 1u) == 0;
}

}  // namespace ml
