#pragma once
// Internal to the tween module: one entry of the manager's pool.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/TweenValue.h"

namespace ml {

inline constexpr uint32_t NO_SLOT = std::numeric_limits<uint32_t>::max();
// An Object::EndedCount no count reaches: the target is yet to be looked up.
inline constexpr uint64_t NOT_SEEN = std::numeric_limits<uint64_t>::max();

// Whether `target` (none counts as there) is still alive, looking it up only
// when objects have ended since `seen`, the count it was last seen alive at.
inline bool TargetStays(ObjectId target, uint64_t& seen) {
  const uint64_t ended = Object::EndedCount();
  if (seen == ended) return true;
  if (!target.IsNone() && !Object::IsAlive(target)) return false;
  seen = ended;
  return true;
}

// A step of a sequence: a nested tween (slot) or a callback.
struct SequenceItem {
  float start = 0.0f;
  float duration = 0.0f;  // loops included
  uint32_t slot = NO_SLOT;
  std::function<void()> callback;
  bool IsCallback() const { return slot == NO_SLOT; }
};

struct alignas(64) TweenSlot {
  enum class Type : uint8_t { Tweener, Sequence };

  // What the frame loop reads comes first: a playing tween costs the first
  // two cache lines of its slot (the second holds its value's hot part).

  // ---- pool bookkeeping -------------------------------------------------------
  uint32_t generation = 1;
  uint32_t parent = NO_SLOT;  // owning sequence
  bool used = false;
  bool alive = false;  // false once killed (freed at the end of the update)
  Type type = Type::Tweener;

  // ---- playback ------------------------------------------------------------------
  bool playing = true;
  bool delayComplete = false;
  bool startupDone = false;
  bool startFired = false;
  bool complete = false;
  bool unscaled = false;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool customEased = false;   // customEase is set
  bool hasOnUpdate = false;   // onUpdate is set (kept by SetCallback and FireSet)
  bool sleeping = false;      // set aside while its target is quiet (TweenManager::SetQuiet)
  bool muted = false;         // runs without writing while its target is quiet
  bool quietChecked = false;  // its target's quiet was looked at once it started
  bool timed = false;         // counted on in the manager's timer list while muted
  bool listed = false;        // turned by the manager's spin list inside a cycle
  bool resting = false;       // paused, on the manager's rest list
  int loops = 1;              // -1: endless
  int completedLoops = 0;
  float duration = 0.0f;
  float position = 0.0f;  // inside the current cycle
  float overshoot = Eases::DEFAULT_OVERSHOOT;
  float period = Eases::DEFAULT_PERIOD;
  ObjectId target;
  uint64_t targetSeen = NOT_SEEN;  // for TargetStays

  TweenValue value;  // tweeners

  // ---- rarely read -----------------------------------------------------------------
  uint32_t index = NO_SLOT;  // own place in the pool
  bool queued = false;       // waiting in the kill queue
  bool notifyKill = false;   // its kill callback is still to fire
  bool autoKill = true;
  bool relative = false;
  bool hasId = false;
  float delay = 0.0f;
  float elapsedDelay = 0.0f;
  int64_t id = 0;
  double sleptAt = 0.0;  // the manager's clock when it was set aside
  uint32_t timer = 0;    // its place in the timer, spin or rest list while on one
  EaseFunction customEase;
  // Routines parked until this tween may be done (TweenWait).
  std::vector<uint32_t> waiters;

  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  // ---- sequences -------------------------------------------------------------------
  std::vector<SequenceItem> items;
  float lastInsertTime = 0.0f;
  // Eased cycle time applied last in this cycle, negative when the cycle has
  // not been applied yet (so a callback at time 0 fires).
  float appliedTime = -1.0f;

  bool IsNested() const { return parent != NO_SLOT; }
  bool Endless() const { return loops < 0; }
  // Started, endless and with nothing to call each step: it can be set aside
  // and caught up later without anyone seeing the difference.
  bool CanSleep() const {
    return type == Type::Tweener && playing && startFired && delayComplete && Endless() && !hasOnUpdate &&
           !onStepComplete && !IsNested();
  }
  // Timing alone can run on while nothing is written: no update callback.
  bool CanMute() const { return type == Type::Tweener && !hasOnUpdate && !IsNested(); }
  // Muted with nothing to call at all, started and playing: until its cycle
  // ends only its position moves, so a timer can carry it.
  bool CanTime() const {
    return muted && alive && playing && startFired && delayComplete && startupDone && !complete && !onStepComplete &&
           !onComplete && !onKill && type == Type::Tweener && !IsNested();
  }
  // An endless linear turn about one local axis, the commonest tween there is.
  bool IsPlainSpin() const {
    return type == Type::Tweener && startFired && delayComplete && ease == Ease::Linear && !customEased &&
           !hasOnUpdate && loopType == LoopType::Restart && Endless() && value.SpinAxis() >= 0;
  }
};

}  // namespace ml
