/*
 * Queues trigger changes during a step and delivers them as enter and exit messages. Send merges
 * the lists into an outbox and walks it by a member index, so Forget and Clear can act on unsent
 * messages when a handler calls them midway. Because handlers may destroy objects, ids are checked
 * for life again before pointers are used.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace ml {
namespace {

bool Involves(const TriggerContact& c, const Collider& x) { return c.a == &x || c.b == &x; }

}  // namespace

// Messages go out every step, and a cast per component per message adds up.
bool TriggerTracker::IsBehaviour(const Component& c) {
  const std::type_info* type = &typeid(c);
  // The cache is keyed by the type_info address. Should one type have two addresses, it merely
  // gets a second entry with the same answer.
  for (const KnownType& k : knownTypes_)
    if (k.type == type) return k.behaviour;
  const bool behaviour = dynamic_cast<const Behaviour*>(&c) != nullptr;
  knownTypes_.push_back({type, behaviour});
  return behaviour;
}

// Every behaviour of `o` hears the message; ids first, since a handler may
// add or remove components.
void TriggerTracker::SendToObject(SceneObject& o, Collider& other, ObjectId otherId, bool enter) {
  // The first 16 ids stay on the stack, so ordinary objects need no allocation; further ones spill
  // into the vector, keeping component order.
  ObjectId receivers[16];
  std::vector<ObjectId> more;
  size_t n = 0;
  for (const auto& c : o.Components()) {
    if (!IsBehaviour(*c)) continue;
    if (n < std::size(receivers)) {
      receivers[n++] = c->Id();
    } else {
      more.push_back(c->Id());
    }
  }
  auto deliver = [&](ObjectId id) {
    // The cast holds because only ids that passed IsBehaviour were collected. A vanished or
    // unawoken receiver is skipped, while a dead `other` ends the whole delivery.
    auto* b = static_cast<Behaviour*>(Object::Resolve(id));
    if (!b || !b->IsAwoken()) return true;
    if (!Object::IsAlive(otherId)) return false;
    if (enter) {
      b->OnTriggerEnter(other);
    } else {
      b->OnTriggerExit(other);
    }
    return true;
  };
  for (size_t i = 0; i < n; ++i)
    if (!deliver(receivers[i])) return;
  for (ObjectId id : more)
    if (!deliver(id)) return;
}

TriggerContact TriggerContact::Make(Collider* x, uint32_t xSerial, Collider* y, uint32_t ySerial) {
  if (ySerial < xSerial) {
    std::swap(x, y);
    std::swap(xSerial, ySerial);
  }
  // The lower serial fills the high half, so the key is the same whichever way round the pair is
  // given: serials 7 and 3 yield (3 << 32) | 7.
  return {(static_cast<uint64_t>(xSerial) << 32) | ySerial, x, y, x->Id(), y->Id()};
}

void TriggerTracker::Send() {
  // Pair order, so messages never depend on how the broad phase found them.
  auto byKey = [](const TriggerContact& l, const TriggerContact& r) { return l.key < r.key; };
  std::sort(enters_.begin(), enters_.end(), byKey);
  std::sort(exits_.begin(), exits_.end(), byKey);
  std::sort(orphans_.begin(), orphans_.end(), byKey);
  // An orphaned exit and a new enter with the same key cancel out, so neither is sent.
  for (auto enter = enters_.begin(); enter != enters_.end();) {
    auto orphan =
        std::find_if(orphans_.begin(), orphans_.end(), [&](const TriggerContact& o) { return o.key == enter->key; });
    if (orphan == orphans_.end()) {
      ++enter;
      continue;
    }
    orphans_.erase(orphan);
    enter = enters_.erase(enter);
  }
  outbox_.clear();
  for (const TriggerContact& c : orphans_) outbox_.push_back({c, false, false});
  for (const TriggerContact& c : exits_) outbox_.push_back({c, false, false});
  for (const TriggerContact& c : enters_) outbox_.push_back({c, true, false});
  // Emptied before any message goes out, so changes queued by handlers wait for the next Send.
  orphans_.clear();
  exits_.clear();
  enters_.clear();

  for (sending_ = 0; sending_ < outbox_.size(); ++sending_) {
    Message& m = outbox_[sending_];
    if (m.done) continue;
    // Marked before sending, so that a Forget from within the handler does not send this message
    // again.
    m.done = true;
    SendBothSides(m.contact, m.enter);
  }
  outbox_.clear();
  sending_ = 0;
}

void TriggerTracker::Forget(const Collider& dying) {
  std::vector<uint64_t> neverBegan;
  for (size_t k = sending_; k < outbox_.size(); ++k) {
    Message& m = outbox_[k];
    if (m.done || !Involves(m.contact, dying)) continue;
    m.done = true;
    if (m.enter) {
      // This pair's enter was never delivered. If a handler also orphaned the pair, the exit in
      // orphans_ must be withheld below.
      neverBegan.push_back(m.contact.key);
    } else {
      SendToSurvivor(m.contact, dying);
    }
  }
  std::vector<TriggerContact> owed;
  for (const TriggerContact& c : orphans_)
    if (Involves(c, dying) && std::find(neverBegan.begin(), neverBegan.end(), c.key) == neverBegan.end())
      owed.push_back(c);
  // Removed before sending from the copies in `owed`, since handlers may change orphans_ or cause
  // another Forget.
  std::erase_if(orphans_, [&](const TriggerContact& c) { return Involves(c, dying); });
  for (const TriggerContact& c : owed) SendToSurvivor(c, dying);
}

void TriggerTracker::Clear() {
  enters_.clear();
  exits_.clear();
  orphans_.clear();
  // Marked rather than erased, because Send may be in the middle of walking the outbox.
  for (Message& m : outbox_) m.done = true;
}

void TriggerTracker::SendBothSides(const TriggerContact& c, bool enter) {
  if (!Object::IsAlive(c.aId) || !Object::IsAlive(c.bId)) return;
  Send(*c.a, c.aId, *c.b, c.bId, enter);
  // Handlers on the first side may have destroyed either collider.
  if (!Object::IsAlive(c.aId) || !Object::IsAlive(c.bId)) return;
  Send(*c.b, c.bId, *c.a, c.aId, enter);
}

void TriggerTracker::SendToSurvivor(const TriggerContact& c, const Collider& dying) {
  // The dying collider must still resolve as alive here, so Forget has to be called before its id
  // is retired.
  if (!Object::IsAlive(c.aId) || !Object::IsAlive(c.bId)) return;
  if (c.a == &dying) {
    Send(*c.b, c.bId, *c.a, c.aId, false);
  } else {
    Send(*c.a, c.aId, *c.b, c.bId, false);
  }
}

void TriggerTracker::Send(Collider& self, ObjectId selfId, Collider& other, ObjectId otherId, bool enter) {
  SceneObject& own = self.GetSceneObject();
  SendToObject(own, other, otherId, enter);
  if (!Object::IsAlive(selfId)) return;
  Rigidbody* body = self.AttachedRigidbody();
  // A body on the collider's own object is left out, or its behaviours would hear the message
  // twice.
  if (body && &body->GetSceneObject() != &own) SendToObject(body->GetSceneObject(), other, otherId, enter);
}

}  // namespace ml
