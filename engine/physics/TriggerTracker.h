#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace ml {

class Collider;
class Component;
class SceneObject;

// Two colliders of a trigger pair; `a` has the lower serial, and `key`
// names the pair for as long as both colliders live.
struct TriggerContact {
  uint64_t key = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  ObjectId aId;
  ObjectId bId;

  static TriggerContact Make(Collider* x, uint32_t xSerial, Collider* y, uint32_t ySerial);
};

// Turns the changes of trigger pairs into enter and exit messages, sent to
// the behaviours of both colliders' objects and of their bodies' objects.
// Messages reach disabled behaviours and inactive objects too.
class TriggerTracker {
 public:
  // This step's changes, in the order found.
  void Began(const TriggerContact& c) { enters_.push_back(c); }
  void Ended(const TriggerContact& c) { exits_.push_back(c); }
  // A touching pair lost a collider between steps (disabled, deactivated):
  // its exit goes out with the next step's messages, unless the pair is
  // touching again by then, which is no change at all.
  void Orphaned(const TriggerContact& c) { orphans_.push_back(c); }
  // Sends the step's messages: exits first, then enters, each in pair order.
  void Send();
  // A collider is being destroyed: exits still owed for it go to its
  // partners now, while it can still be named; enters not yet sent are
  // dropped (the pair never began for anyone).
  void Forget(const Collider& dying);
  // Drops everything without messages.
  void Clear();

 private:
  struct Message {
    TriggerContact contact;
    bool enter;
    bool done;
  };
  struct KnownType {
    const std::type_info* type;
    bool behaviour;
  };
  void SendBothSides(const TriggerContact& c, bool enter);
  void SendToSurvivor(const TriggerContact& c, const Collider& dying);
  // Sends to one side: `self` hears about `other`.
  void Send(Collider& self, ObjectId selfId, Collider& other, ObjectId otherId, bool enter);
  void SendToObject(SceneObject& o, Collider& other, ObjectId otherId, bool enter);
  bool IsBehaviour(const Component& c);

  std::vector<TriggerContact> enters_;
  std::vector<TriggerContact> exits_;
  std::vector<TriggerContact> orphans_;
  std::vector<Message> outbox_;
  size_t sending_ = 0;                 // index of the message being sent
  std::vector<KnownType> knownTypes_;  // component types seen, behaviour or not
};

}  // namespace ml
