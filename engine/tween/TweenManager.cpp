/*
 * Keeps tweens in a pool of slots and advances them once per update. Resolve turns a handle into a
 * live slot, and Update walks the entries in active_. Tweens that need less work are set aside:
 * sleepers only owe time, timers count a position without writing a value, and spins and resting
 * tweeners keep their entry but skip the full step. Code that changes a tween first brings it
 * back, through Resolve for one handle or ForEachTopLevel for many. Kills mark and queue slots;
 * FlushKills fires the callbacks and frees them once the outermost BusyScope has ended.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/tween/SequencePlayback.h"
#include "engine/tween/TweenPlayback.h"

namespace ml {
namespace {
// The manager that handles are resolved against. Each new manager puts itself here and remembers
// the one before it, so managers nest like a stack and should be destroyed in reverse order of
// construction.
TweenManager* g_current = nullptr;
// Tells handles of one manager from those of a later one.
uint32_t g_lastSerial = 0;
}  // namespace

TweenManager::TweenManager() : serial_(++g_lastSerial), previous_(g_current) { g_current = this; }

TweenManager::~TweenManager() {
  // The engine may be gone already, so its pointer is compared with the running engine before it
  // is used.
  if (engine_ && Engine::CurrentOrNull() == engine_) engine_->RemoveSystem(systemId_);
  if (g_current == this) g_current = previous_;
}

TweenManager& TweenManager::Current() {
  assert(g_current && "no tween manager is running");
  return *g_current;
}

TweenManager* TweenManager::CurrentOrNull() { return g_current; }

TweenManager* TweenManager::For(TweenHandle handle) {
  // A handle made by another manager fails the serial check and yields null, which the handle
  // classes treat as an empty handle.
  return g_current && !handle.IsNone() && handle.manager == g_current->serial_ ? g_current : nullptr;
}

void TweenManager::Install(Engine& engine) {
  // Installing again first removes the old system, so one manager is not updated twice per frame.
  if (engine_ && Engine::CurrentOrNull() == engine_) engine_->RemoveSystem(systemId_);
  engine_ = &engine;
  systemId_ = engine.AddSystem(FramePhase::Tweens, [this] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

TweenManager::BusyScope::~BusyScope() {
  // Scopes nest; only the outermost one flushes. Until then a killed slot stays in the pool, so
  // references to it held further up the call stack remain usable.
  if (--m_.busy_ == 0) m_.FlushKills();
}

// ---- frame -------------------------------------------------------------------------

void TweenManager::Update(float scaledDeltaTime, float unscaledDeltaTime) {
  // The clocks move before the walk. Quieten relies on this when it works out how much time a
  // sleeper is owed.
  clock_ += scaledDeltaTime;
  unscaledClock_ += unscaledDeltaTime;
  {
    BusyScope busy(*this);
    PruneSleepers();
    // Must run before the size of active_ is read: a timer that stops appends its entry there, and
    // the walk has to reach that entry to give it this frame's step.
    RunTimers(scaledDeltaTime, unscaledDeltaTime);
    // Tweens created by callbacks during this loop wait for the next update.
    const size_t count = active_.size();
    advancedLastUpdate_ = 0;
    // Kept for StepSpin and Quieten, which run inside the walk and are not passed the time steps.
    scaledDeltaTime_ = scaledDeltaTime;
    unscaledDeltaTime_ = unscaledDeltaTime;
    for (size_t i = 0; i < count; ++i) {
      // A parked entry is handled from its list record without loading the slot. When the helper
      // returns false it has unparked the tween, which then falls through to the full step in the
      // same frame.
      if (const Entry& p = active_[i]; p.parked != NO_SLOT && (p.resting ? StillResting(p.parked) : StepSpin(p.parked)))
        continue;
      // Copied, not referenced: callbacks can append to active_ and reallocate it.
      const Entry e = active_[i];
      TweenSlot& s = pool_.At(e.index);
      if (Struck(s, e)) {
        stale_ = true;
        continue;
      }
      // A tweener has one target and keeps a cached check for it; a sequence has to ask about the
      // targets of its nested tweens. Either way the tween dies without its kill callback.
      if (s.type == TweenSlot::Type::Tweener ? !TargetStays(s.target, s.targetSeen) : !TargetsAlive(s)) {
        KillSlot(s, false);
        continue;
      }
      if (!s.playing) {
        // A paused tweener only needs its target watched, so it moves to the resting list. A
        // paused sequence stays on the full path.
        if (s.type == TweenSlot::Type::Tweener) StartRest(s, i);
        continue;
      }
      // A tween of a quiet target is muted from its first update and, once
      // started, set aside when it can be.
      if (!s.quietChecked) {
        // Stays false until the start callback has fired, so the quiet check repeats each update
        // during the delay and runs one last time after the start.
        s.quietChecked = s.startFired;
        if (!quietTargets_.empty() && quietTargets_.count(Key(s.target))) {
          if (!s.startFired) {
            s.muted = s.CanMute();
          } else if (Quieten(s, e, false)) {
            continue;
          }
        }
      }
      ++advancedLastUpdate_;
      const float dt = s.unscaled ? unscaledDeltaTime : scaledDeltaTime;
      if (s.IsPlainSpin()) {
        if (TweenPlayback::AdvanceSpin(*this, s, dt) && CanList(s)) StartSpin(s, i);
      } else if (TweenPlayback::Advance(*this, s, dt) && s.muted && s.CanTime()) {
        StartTimer(s, i);
      }
    }
  }
  // Has to come after the scope above has closed, because Compact does nothing while the manager
  // is busy.
  Compact();
}

void TweenManager::Compact() {
  // Entries are not moved while busy, since a walk further up the stack may be using their
  // indices. The stale flag stays set, so a later call does the work.
  if (!stale_ || busy_ > 0) return;
  size_t kept = 0;
  for (const Entry& e : active_) {
    const TweenSlot& s = pool_.At(e.index);
    // Survivors slide down in order, and a parked entry's list record must follow it. If entry 1
    // of three is dropped, a spin at entry 2 has its stored entry changed to 1.
    if (e.parked != NO_SLOT) {
      // A parked slot is live: whatever ends it takes it off its list first.
      (e.resting ? resting_[e.parked].entry : spins_[e.parked].entry) = static_cast<uint32_t>(kept);
    } else if (Struck(s, e)) {
      continue;
    }
    active_[kept++] = e;
  }
  active_.resize(kept);
  stale_ = false;
}

// ---- lifetime ----------------------------------------------------------------------

TweenHandle TweenManager::HandleOf(uint32_t index) const { return {index, pool_.At(index).generation, serial_}; }

TweenHandle TweenManager::Create(TweenValue value, float duration) {
  const uint32_t index = pool_.Allocate();
  TweenSlot& s = pool_.At(index);
  s.alive = true;
  s.type = TweenSlot::Type::Tweener;
  // A negative duration counts as zero. The new entry goes to the end of active_, so tweens
  // advance in creation order until one leaves the walk and rejoins at the end.
  s.duration = std::max(0.0f, duration);
  s.value = std::move(value);
  active_.push_back({index, s.generation});
  ++activeCount_;
  return HandleOf(index);
}

TweenHandle TweenManager::CreateSequence() {
  const uint32_t index = pool_.Allocate();
  TweenSlot& s = pool_.At(index);
  s.alive = true;
  s.type = TweenSlot::Type::Sequence;
  s.ease = Ease::Linear;
  active_.push_back({index, s.generation});
  ++activeCount_;
  return HandleOf(index);
}

TweenSlot* TweenManager::Resolve(TweenHandle h) {
  // The generation check rejects a handle whose slot has been reused for another tween. A sleeping
  // slot is then woken, which can run callbacks or kill it if its target is gone, hence the second
  // look at alive before it is returned.
  if (h.IsNone() || h.manager != serial_ || !pool_.Contains(h.index)) return nullptr;
  TweenSlot& s = pool_.At(h.index);
  if (!(s.used && s.alive && s.generation == h.generation)) return nullptr;
  // Whoever asks sees it where it would be had it kept running.
  Unlist(s);
  if (s.sleeping) WakeSlot(s);
  return s.alive ? &s : nullptr;
}

// Queries also go through the waking path, so even a const call can change the lists, advance the
// tween and run its callbacks.
const TweenSlot* TweenManager::Resolve(TweenHandle h) const { return const_cast<TweenManager*>(this)->Resolve(h); }

TweenSlot* TweenManager::ResolveTopLevel(TweenHandle h) {
  // Nested tweens are driven by their sequence, so operations that resolve through here ignore
  // them.
  TweenSlot* s = Resolve(h);
  return s && !s->IsNested() ? s : nullptr;
}

TweenSlot* TweenManager::ResolveOpenSequence(TweenHandle h) {
  // A sequence can be edited only until its startup is done; after that the building calls do
  // nothing.
  TweenSlot* s = ResolveTopLevel(h);
  return s && s->type == TweenSlot::Type::Sequence && !s->startupDone ? s : nullptr;
}

bool TweenManager::EnsureTargets(TweenSlot& s) {
  // Kills silently when a target is gone. The caller must stop working on the slot when this
  // returns false.
  const bool alive = TargetsAlive(s);
  if (!alive) KillSlot(s, false);
  return alive;
}

void TweenManager::KillSlot(TweenSlot& s, bool notify) {
  // The first kill wins: a later one returns here, so it can neither queue the slot again nor
  // change whether the kill callback fires.
  if (!s.alive) return;
  // Compact assumes that a parked slot is live, so the slot leaves its list before it is marked
  // dead.
  Unlist(s);
  s.alive = false;
  s.playing = false;
  NotifyWaiters(s);
  s.notifyKill = notify;
  // Nested tweens die with their sequence (freed with it, no callbacks).
  for (const SequenceItem& item : s.items) {
    if (!item.IsCallback()) MarkDead(pool_.At(item.slot));
  }
  // A nested tween was already taken out of the active count when it was inserted into its
  // sequence, so it is not subtracted twice.
  if (!s.IsNested()) {
    --activeCount_;
    stale_ = true;
  }
  if (!s.queued) {
    s.queued = true;
    killQueue_.push_back(s.index);
  }
  // With no scope open the queue is flushed at once, and the slot may already be freed when this
  // returns.
  if (busy_ == 0) FlushKills();
}

void TweenManager::MarkDead(TweenSlot& s) {
  // Recurses so that sequences within sequences are marked too. These slots are not queued
  // themselves; FreeTree reaches them through the root.
  s.alive = false;
  NotifyWaiters(s);
  for (const SequenceItem& item : s.items) {
    if (!item.IsCallback()) MarkDead(pool_.At(item.slot));
  }
}

void TweenManager::FlushKills() {
  // A kill made during a flush only joins the queue, which the running flush picks up.
  if (flushing_) return;
  flushing_ = true;
  // Counts as busy so that kills made by the callbacks below are queued and nothing is freed while
  // callbacks still run.
  ++busy_;
  // Kill callbacks may kill more tweens; the queue grows while it is walked.
  for (size_t i = 0; i < killQueue_.size(); ++i) {
    TweenSlot& s = pool_.At(killQueue_[i]);
    if (!s.notifyKill) continue;
    // Cleared before the call so that the callback fires once.
    s.notifyKill = false;
    TweenPlayback::Fire(s, &TweenSlot::onKill);
  }
  --busy_;
  // Swapped out because releasing slots can queue new kills, for example from the destructor of
  // something a callback captured. The swap also lets both vectors keep their capacity.
  freeing_.swap(killQueue_);
  for (uint32_t index : freeing_) FreeTree(index);
  freeing_.clear();
  flushing_ = false;
  // Takes the kills that arrived while slots were being freed.
  if (!killQueue_.empty()) FlushKills();
}

void TweenManager::FreeTree(uint32_t index) {
  TweenSlot& s = pool_.At(index);
  // A slot that has already been freed is skipped. Nested slots go before their parent, whose item
  // list is needed to find them.
  if (!s.used) return;
  for (const SequenceItem& item : s.items) {
    if (!item.IsCallback()) FreeTree(item.slot);
  }
  pool_.Free(index);
}

// ---- manager-level operations ------------------------------------------------------

template <class Fn>
int TweenManager::ForEachTopLevel(ObjectId target, Fn&& fn) {
  // Keeps slots in place while fn kills tweens or runs callbacks.
  BusyScope busy(*this);
  // What the walk may touch is put back first.
  if (target.IsNone()) {
    WakeAll();
  } else {
    WakeSleepers(target);
  }
  // An empty target means all of them, here and in StopParked. Afterwards the tweens that fn may
  // touch have their own positions up to date and are reachable through active_.
  StopTimers(target);
  StopParked(target);
  int affected = 0;
  // Entries added by callbacks while this runs are left alone.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry e = active_[i];
    TweenSlot& s = pool_.At(e.index);
    // Also skips the entries that StartTimer has struck with generation 0, so a tween that
    // rejoined at the end is not visited through its old entry.
    if (s.generation != e.generation || !s.alive || s.IsNested()) continue;
    if (fn(s)) ++affected;
  }
  return affected;
}

int TweenManager::KillAll(bool complete) {
  return ForEachTopLevel({}, [&](TweenSlot& s) {
    KillWith(s, complete);
    return true;
  });
}

int TweenManager::Kill(ObjectId target, bool complete) {
  // ForEachTopLevel takes an empty target to mean every tween, so it is refused here and in the
  // other calls by target.
  if (target.IsNone()) return 0;
  return ForEachTopLevel(target, [&](TweenSlot& s) {
    if (s.target != target || target.IsNone()) return false;
    KillWith(s, complete);
    return true;
  });
}

int TweenManager::KillById(int64_t id, bool complete) {
  return ForEachTopLevel({}, [&](TweenSlot& s) {
    if (!s.hasId || s.id != id) return false;
    KillWith(s, complete);
    return true;
  });
}

int TweenManager::Rewind(ObjectId target, bool includeDelay) {
  if (target.IsNone()) return 0;
  return ForEachTopLevel(target, [&](TweenSlot& s) {
    if (s.target != target || target.IsNone() || !EnsureTargets(s)) return false;
    RewindSlot(s, includeDelay);
    return true;
  });
}

int TweenManager::Pause(ObjectId target) {
  if (target.IsNone()) return 0;
  return ForEachTopLevel(target, [&](TweenSlot& s) {
    // Only tweens that were playing are counted, so the result is the number actually paused.
    if (s.target != target || target.IsNone() || !s.playing) return false;
    s.playing = false;
    return true;
  });
}

int TweenManager::Play(ObjectId target) {
  if (target.IsNone()) return 0;
  return ForEachTopLevel(target, [&](TweenSlot& s) {
    // A completed tween is not resumed by Play; it has to be rewound or restarted first.
    if (s.target != target || target.IsNone() || s.playing || s.complete) return false;
    s.playing = true;
    return true;
  });
}

int TweenManager::Restart(ObjectId target, bool includeDelay) {
  if (target.IsNone()) return 0;
  return ForEachTopLevel(target, [&](TweenSlot& s) {
    if (s.target != target || target.IsNone() || !EnsureTargets(s)) return false;
    RewindSlot(s, includeDelay);
    // Rewinding can run callbacks that kill the tween, and a dead slot must not be set playing.
    if (s.alive) s.playing = true;
    return true;
  });
}

int TweenManager::Complete(ObjectId target) {
  if (target.IsNone()) return 0;
  return ForEachTopLevel(target, [&](TweenSlot& s) {
    if (s.target != target || target.IsNone() || s.Endless() || !EnsureTargets(s)) return false;
    CompleteSlot(s);
    return true;
  });
}

bool TweenManager::IsTweening(ObjectId target, bool onlyPlaying) const {
  // Searches without waking anything: sleepers, then timers, then active_. Spins and resting
  // tweens still have their entry in active_, so the last loop finds them.
  if (target.IsNone() || !Object::IsAlive(target)) return false;
  // Sleeping tweens play (they were playing when set aside).
  for (const SleepGroup& g : sleepGroups_)
    if (g.target == target && !g.entries.empty()) return true;
  for (const Timer& t : timers_)
    if (t.target == target) return true;
  for (const Entry& e : active_) {
    const TweenSlot& s = pool_.At(e.index);
    if (s.generation != e.generation || !s.alive || s.IsNested() || s.target != target) continue;
    if (!onlyPlaying || s.playing) return true;
  }
  return false;
}

// ---- quiet targets -------------------------------------------------------------------

TweenManager::SleepGroup* TweenManager::FindGroup(ObjectId target) {
  // The pointer returned points into the vector and is invalid once a group is added or removed.
  for (SleepGroup& g : sleepGroups_)
    if (g.target == target) return &g;
  return nullptr;
}

void TweenManager::SetQuiet(ObjectId target, bool quiet) {
  if (target.IsNone()) return;
  if (!quiet) {
    // Nothing was erased if the target was not quiet, and then there is nothing to undo.
    if (quietTargets_.erase(Key(target)) == 0) return;
    WakeSleepers(target);
    StopTimers(target);
    StopParked(target);
    BusyScope busy(*this);
    for (size_t i = 0; i < active_.size(); ++i) {
      const Entry e = active_[i];
      TweenSlot& s = pool_.At(e.index);
      if (s.generation != e.generation || !s.alive || !s.muted || s.target != target) continue;
      // While muted the value was not written to the target, so the current position is applied
      // once to catch up.
      s.muted = false;
      if (EnsureTargets(s)) TweenPlayback::ApplyPosition(s);
    }
    return;
  }
  quietTargets_.insert(Key(target));
  // Brings spins back first, so that Quieten sees their latest position in the slot and not the
  // one from when they were listed.
  StopParked(target);
  for (size_t i = 0; i < active_.size(); ++i) {
    const Entry e = active_[i];
    TweenSlot& s = pool_.At(e.index);
    // Tweens still waiting to start are left to Update, which mutes them where it can and tries
    // again once they have started.
    if (s.generation != e.generation || !s.alive || s.sleeping || s.target != target || !s.startFired) continue;
    Quieten(s, e);
  }
  Compact();
}

bool TweenManager::Quieten(TweenSlot& s, const Entry& e, bool stepped) {
  // Returns true when the tween has gone to sleep and its entry must no longer be stepped. If it
  // cannot sleep it may still be muted, and then it stays in the walk.
  s.quietChecked = true;
  if (s.CanSleep()) {
    SleepGroup* group = FindGroup(s.target);
    if (!group) {
      sleepGroups_.push_back({s.target, {}});
      group = &sleepGroups_.back();
    }
    s.sleeping = true;
    s.sleptAt = s.unscaled ? unscaledClock_ : clock_;
    // Set aside in the walk before its step, it is owed this update's time too.
    if (!stepped) s.sleptAt -= s.unscaled ? unscaledDeltaTime_ : scaledDeltaTime_;
    group->entries.push_back(e);
    ++sleepingCount_;
    stale_ = true;
    return true;
  }
  if (s.CanMute()) s.muted = true;
  return false;
}

void TweenManager::Rejoin(TweenSlot& s) {
  s.sleeping = false;
  --sleepingCount_;
  if (!s.alive) return;
  // The old entry is dropped by Compact as the tween sleeps, so it rejoins with a new one at the
  // end.
  active_.push_back({s.index, s.generation});
  if (!EnsureTargets(s) || !s.playing) return;
  const double owed = (s.unscaled ? unscaledClock_ : clock_) - s.sleptAt;
  if (owed > 0.0) {
    BusyScope busy(*this);
    // All the time slept is paid in one step. The scope keeps the slot from being freed if a
    // callback in that step kills it.
    TweenPlayback::Advance(*this, s, static_cast<float>(owed));
  }
}

void TweenManager::WakeGroup(size_t group) {
  // The entries are moved out and the group removed before anything wakes, because waking can run
  // callbacks that change the list of groups.
  std::vector<Entry> entries = std::move(sleepGroups_[group].entries);
  RemoveGroup(group);
  for (const Entry& e : entries) {
    TweenSlot& s = pool_.At(e.index);
    // A callback may have woken or ended a later entry of this group in the meantime; such an
    // entry is skipped.
    if (s.generation == e.generation && s.sleeping) Rejoin(s);
  }
}

void TweenManager::WakeSleepers(ObjectId target) {
  for (size_t i = 0; i < sleepGroups_.size(); ++i)
    if (sleepGroups_[i].target == target) {
      WakeGroup(i);
      // Quieten looks for an existing group before it adds one, so a target has a single group and
      // the search can end.
      return;
    }
}

void TweenManager::WakeAll() {
  while (!sleepGroups_.empty()) WakeGroup(sleepGroups_.size() - 1);
}

void TweenManager::WakeSlot(TweenSlot& s) {
  if (SleepGroup* g = FindGroup(s.target)) {
    // Takes out this one tween and leaves the others of its target asleep. An emptied group is
    // removed before Rejoin, which may itself change the groups.
    std::erase_if(g->entries, [&](const Entry& e) { return e.index == s.index && e.generation == s.generation; });
    if (g->entries.empty()) RemoveGroup(static_cast<size_t>(g - sleepGroups_.data()));
  }
  Rejoin(s);
}

void TweenManager::RemoveGroup(size_t group) {
  // Fills the gap with the last group, so that group's index changes and order is not kept.
  if (group + 1 != sleepGroups_.size()) sleepGroups_[group] = std::move(sleepGroups_.back());
  sleepGroups_.pop_back();
}

void TweenManager::PruneSleepers() {
  // Sleepers are not in the walk, so their targets are checked here, a few groups per update in
  // turn. With ten groups a full round takes three updates, which is how late a lost target may be
  // noticed.
  constexpr size_t GROUPS_PER_UPDATE = 4;
  for (size_t n = 0; n < GROUPS_PER_UPDATE && !sleepGroups_.empty(); ++n) {
    if (pruneCursor_ >= sleepGroups_.size()) pruneCursor_ = 0;
    if (Object::IsAlive(sleepGroups_[pruneCursor_].target)) {
      ++pruneCursor_;
      continue;
    }
    // The cursor stays put, since RemoveGroup has moved the last group into this place.
    std::vector<Entry> entries = std::move(sleepGroups_[pruneCursor_].entries);
    RemoveGroup(pruneCursor_);
    for (const Entry& e : entries) {
      TweenSlot& s = pool_.At(e.index);
      if (s.generation != e.generation || !s.sleeping) continue;
      // Cleared by hand because the entry has already left its group and the tween is to die
      // without being advanced.
      s.sleeping = false;
      --sleepingCount_;
      KillSlot(s, false);
    }
  }
}

// ---- timers ----------------------------------------------------------------------------

void TweenManager::StartTimer(TweenSlot& s, size_t entry) {
  // The tween leaves the walk altogether, as its muted value needs no writing. Its entry is struck
  // here and Compact drops it later.
  active_[entry].generation = 0;  // never a live generation
  stale_ = true;
  s.timed = true;
  // The same field holds the index into timers_, spins_ or resting_; the flags timed, listed and
  // resting tell which one applies.
  s.timer = static_cast<uint32_t>(timers_.size());
  timers_.push_back({s.position, s.duration, s.completedLoops, s.unscaled, s.target, s.index, NOT_SEEN});
}

void TweenManager::StopTimer(TweenSlot& s) {
  const Timer& t = timers_[s.timer];
  // The timer has been counting on its own copy, so its position goes back to the slot before the
  // record is overwritten.
  s.position = t.position;
  s.timed = false;
  if (s.timer + 1 != timers_.size()) {
    // The last timer fills the gap and its slot must learn the new index. Stopping timer 1 of four
    // moves timer 3 to place 1.
    timers_[s.timer] = timers_.back();
    pool_.At(timers_[s.timer].index).timer = s.timer;
  }
  timers_.pop_back();
  active_.push_back({s.index, s.generation});
}

void TweenManager::StopTimers(ObjectId target) {
  // Walks backwards because StopTimer moves the last timer into the gap, and that one has already
  // been looked at.
  for (size_t i = timers_.size(); i-- > 0;)
    if (target.IsNone() || timers_[i].target == target) StopTimer(pool_.At(timers_[i].index));
}

// The steps of TweenPlayback::AdvanceTweener inside a cycle, on the timer's
// own copy of the position.
void TweenManager::RunTimers(float scaledDeltaTime, float unscaledDeltaTime) {
  for (size_t i = 0; i < timers_.size();) {
    Timer& t = timers_[i];
    const float dt = t.unscaled ? unscaledDeltaTime : scaledDeltaTime;
    const double start = static_cast<double>(t.completedLoops) * t.duration;
    const double full = std::max(0.0, start + t.position + dt);
    const double inCycle = full - start;
    const float pos = static_cast<float>(inCycle);
    // With a duration of 2, one completed loop and position 1.9, a step of 0.05 gives 1.95 and
    // stays here. A step of 0.2 gives 2.1, so the timer stops at 1.9 and the walk takes the whole
    // step.
    if (inCycle >= 0.0 && pos < t.duration && TargetStays(t.target, t.seen)) {
      t.position = pos;
      ++i;
      continue;
    }
    // The cycle ends or the target is gone: the usual update takes this
    // frame's step (StopTimer moves the last timer here).
    StopTimer(pool_.At(t.index));
  }
}

// ---- spins and rests ---------------------------------------------------------------------

bool TweenManager::CanList(const TweenSlot& s) {
  // Only a spin strictly inside a cycle qualifies, since StepSpin handles no loop ends. It must
  // also be past the quiet check, which the list would otherwise skip.
  return s.alive && s.playing && s.quietChecked && !s.muted && !s.complete && s.duration > 0.0f &&
         s.position < s.duration && s.IsPlainSpin();
}

void TweenManager::StartSpin(TweenSlot& s, size_t entry) {
  s.listed = true;
  s.timer = static_cast<uint32_t>(spins_.size());
  // Unlike a timer, a spin keeps its entry and so its place in the update order. Entry, list
  // record and slot refer to one another by index, and all three must change together.
  active_[entry].parked = s.timer;
  active_[entry].resting = false;
  spins_.push_back({static_cast<double>(s.completedLoops) * s.duration, s.position, s.duration, s.unscaled, s.target,
                    s.index, static_cast<uint32_t>(entry), NOT_SEEN, s.value.SpinTurn()});
}

void TweenManager::StartRest(TweenSlot& s, size_t entry) {
  // Linked in the same way as a spin, but there is no position to copy back, since a paused tween
  // does not move.
  s.resting = true;
  s.timer = static_cast<uint32_t>(resting_.size());
  active_[entry].parked = s.timer;
  active_[entry].resting = true;
  resting_.push_back({s.target, s.index, static_cast<uint32_t>(entry), NOT_SEEN});
}

void TweenManager::StopSpin(TweenSlot& s) {
  const Spin& p = spins_[s.timer];
  // Copies the position back, unparks the entry, then fills the gap with the last spin. Both the
  // entry and the slot of the moved spin need its new index.
  s.position = p.position;
  s.listed = false;
  active_[p.entry].parked = NO_SLOT;
  if (s.timer + 1 != spins_.size()) {
    spins_[s.timer] = spins_.back();
    active_[spins_[s.timer].entry].parked = s.timer;
    pool_.At(spins_[s.timer].index).timer = s.timer;
  }
  spins_.pop_back();
}

void TweenManager::StopRest(TweenSlot& s) {
  s.resting = false;
  active_[resting_[s.timer].entry].parked = NO_SLOT;
  if (s.timer + 1 != resting_.size()) {
    resting_[s.timer] = resting_.back();
    active_[resting_[s.timer].entry].parked = s.timer;
    pool_.At(resting_[s.timer].index).timer = s.timer;
  }
  resting_.pop_back();
}

void TweenManager::StopParked(ObjectId target) {
  // Backwards for the same reason as in StopTimers: the record that fills a gap has already been
  // checked.
  for (size_t i = spins_.size(); i-- > 0;)
    if (target.IsNone() || spins_[i].target == target) StopSpin(pool_.At(spins_[i].index));
  for (size_t i = resting_.size(); i-- > 0;)
    if (target.IsNone() || resting_[i].target == target) StopRest(pool_.At(resting_[i].index));
}

// TweenPlayback::AdvanceSpin inside a cycle, on the list's own copy of the
// position.
bool TweenManager::StepSpin(uint32_t spin) {
  Spin& p = spins_[spin];
  const float dt = p.unscaled ? unscaledDeltaTime_ : scaledDeltaTime_;
  double full = p.cycleStart + p.position + dt;
  // A negative step cannot take the total below zero. One that falls before this cycle makes
  // inCycle negative and is handed to the full path.
  if (full < 0.0) full = 0.0;
  const double inCycle = full - p.cycleStart;
  const float pos = static_cast<float>(inCycle);
  if (inCycle >= 0.0 && pos < p.duration && TargetStays(p.target, p.seen)) {
    p.position = pos;
    // Progress is the plain fraction of the cycle: position 1 of a duration of 4 gives 0.25.
    p.turn.Apply(Mathf::Clamp01(pos / p.duration));
    ++advancedLastUpdate_;
    return true;
  }
  // The new position is not stored, so the slot gets the one from before this step and the caller
  // can take the step again in full.
  StopSpin(pool_.At(p.index));
  return false;
}

bool TweenManager::StillResting(uint32_t rest) {
  Rest& r = resting_[rest];
  // When the target is gone the entry is unparked, and the walk then kills the tween in the same
  // update.
  if (TargetStays(r.target, r.seen)) return true;
  StopRest(pool_.At(r.index));
  return false;
}

// ---- waiting routines --------------------------------------------------------------------

bool TweenManager::AddWaiter(TweenHandle h, uint32_t routine, ObjectId* watch) {
  // Checks the handle itself instead of calling Resolve, so that waiting on a tween does not wake
  // it or take it off its list.
  if (h.IsNone() || h.manager != serial_ || !pool_.Contains(h.index)) return false;
  TweenSlot& s = pool_.At(h.index);
  // Sequences, completed tweens and those with a lost target are refused; the routine is then not
  // parked and relies on its stored condition.
  if (!(s.used && s.alive && s.generation == h.generation) || s.complete || s.type != TweenSlot::Type::Tweener ||
      !TargetsAlive(s))
    return false;
  s.waiters.push_back(routine);
  *watch = s.target;
  return true;
}

void TweenManager::NotifyWaiters(TweenSlot& s) {
  if (s.waiters.empty()) return;
  // Without a world there is no scheduler left to tell, and the waiters are simply dropped.
  // Clearing the list makes each registration good for one wake-up.
  if (World* world = World::CurrentOrNull())
    for (uint32_t routine : s.waiters) world->Routines().Unpark(routine);
  s.waiters.clear();
}

// ---- control helpers -----------------------------------------------------------------

void TweenManager::CompleteSlot(TweenSlot& s) {
  if (s.Endless() || s.complete) return;
  // Any delay left is treated as over, so a tween can be completed before it has started.
  s.elapsedDelay = s.delay;
  s.delayComplete = true;
  // A duration of 2 with 3 loops ends at 6. A zero duration would put the end at the start, so 1
  // is used as a position beyond it.
  const double end = s.duration > 0.0f ? static_cast<double>(s.duration) * s.loops : 1.0;
  TweenPlayback::Goto(*this, s, end, GotoMode::Goto);
}

void TweenManager::RewindSlot(TweenSlot& s, bool includeDelay) {
  // Leaves the tween paused; Restart sets it playing again afterwards.
  s.playing = false;
  if (s.delay > 0.0f) {
    s.elapsedDelay = includeDelay ? 0.0f : s.delay;
    s.delayComplete = !includeDelay;
  }
  // Jumps to zero only if the tween has moved or was never started up. In the latter case the jump
  // is still needed to apply the start values.
  if (s.position > 0.0f || s.completedLoops > 0 || !s.startupDone) {
    TweenPlayback::Goto(*this, s, 0.0, GotoMode::Goto);
  }
}

void TweenManager::KillWith(TweenSlot& s, bool complete) {
  // Needs an open BusyScope, as both callers have, because completing may kill the slot that the
  // next line still uses.
  if (complete && !s.Endless() && EnsureTargets(s)) CompleteSlot(s);
  KillSlot(s, true);
}

// ---- per-handle settings ----------------------------------------------------------------

void TweenManager::SetEase(TweenHandle h, Ease ease, float overshootOrAmplitude, float period) {
  if (TweenSlot* s = Resolve(h)) {
    s->ease = ease;
    s->overshoot = overshootOrAmplitude;
    s->period = period;
    // Drops an earlier custom curve, which would otherwise still be marked as in use.
    s->customEase = nullptr;
    s->customEased = false;
  }
}

void TweenManager::SetEase(TweenHandle h, EaseFunction ease) {
  if (TweenSlot* s = Resolve(h)) {
    s->customEase = std::move(ease);
    // An empty function leaves the flag false, so it takes the custom curve away.
    s->customEased = static_cast<bool>(s->customEase);
  }
}

void TweenManager::SetDelay(TweenHandle h, float seconds) {
  TweenSlot* s = ResolveTopLevel(h);
  // Once the start has fired the delay is spent, and changing it has no effect.
  if (!s || s->startFired) return;
  s->delay = std::max(0.0f, seconds);
  s->delayComplete = false;
  // Time already waited still counts, up to the new delay: after 2 seconds of waiting, a new delay
  // of 1 leaves 1 elapsed.
  s->elapsedDelay = std::min(s->elapsedDelay, s->delay);
}

void TweenManager::SetLoops(TweenHandle h, int loops, LoopType type) {
  TweenSlot* s = ResolveTopLevel(h);
  if (!s) return;
  s->loops = loops == 0 ? 1 : (loops < -1 ? -1 : loops);
  s->loopType = type;
}

void TweenManager::SetRelative(TweenHandle h, bool relative) {
  TweenSlot* s = Resolve(h);
  if (s && !s->startupDone) s->relative = relative;
}

void TweenManager::SetAutoKill(TweenHandle h, bool autoKill) {
  if (TweenSlot* s = ResolveTopLevel(h)) s->autoKill = autoKill;
}

void TweenManager::SetUnscaled(TweenHandle h, bool unscaled) {
  if (TweenSlot* s = ResolveTopLevel(h)) s->unscaled = unscaled;
}

void TweenManager::SetId(TweenHandle h, int64_t id) {
  if (TweenSlot* s = Resolve(h)) {
    s->id = id;
    s->hasId = true;
  }
}

void TweenManager::SetTarget(TweenHandle h, ObjectId target) {
  if (TweenSlot* s = Resolve(h)) {
    s->target = target;
    // Resolve has already taken the tween out of the sleep group of its old target. The cached
    // check belongs to that target and has to be reset.
    s->targetSeen = NOT_SEEN;
  }
}

void TweenManager::From(TweenHandle h, bool relative) {
  TweenSlot* s = Resolve(h);
  if (!s || s->startupDone || s->type != TweenSlot::Type::Tweener || !EnsureTargets(*s)) return;
  // SetFrom takes the place of the normal startup, so it is marked done. From then on SetRelative
  // and a second From do nothing.
  s->startupDone = true;
  BusyScope busy(*this);
  s->value.SetFrom(relative);
}

void TweenManager::SetCallback(TweenHandle h, Callback which, std::function<void()> fn) {
  TweenSlot* s = Resolve(h);
  if (!s) return;
  switch (which) {
    case Callback::Start: s->onStart = std::move(fn); break;
    case Callback::Update:
      s->onUpdate = std::move(fn);
      s->hasOnUpdate = static_cast<bool>(s->onUpdate);
      // Whoever listens to each update sees the value written.
      if (s->muted && s->hasOnUpdate) {
        s->muted = false;
        if (s->startupDone) TweenPlayback::ApplyPosition(*s);
      }
      break;
    case Callback::StepComplete: s->onStepComplete = std::move(fn); break;
    case Callback::Complete: s->onComplete = std::move(fn); break;
    case Callback::Kill: s->onKill = std::move(fn); break;
  }
}

// ---- per-handle control -----------------------------------------------------------------

void TweenManager::Play(TweenHandle h) {
  TweenSlot* s = ResolveTopLevel(h);
  if (s && !s->complete) s->playing = true;
}

void TweenManager::Pause(TweenHandle h) {
  if (TweenSlot* s = ResolveTopLevel(h)) s->playing = false;
}

void TweenManager::TogglePause(TweenHandle h) {
  TweenSlot* s = ResolveTopLevel(h);
  if (!s) return;
  if (s->playing) {
    s->playing = false;
  } else if (!s->complete) {
    s->playing = true;
  }
}

void TweenManager::Restart(TweenHandle h, bool includeDelay) {
  TweenSlot* s = ResolveTopLevel(h);
  if (!s || !EnsureTargets(*s)) return;
  // Opened before the rewind so that a kill from a callback leaves the slot readable for the check
  // below.
  BusyScope busy(*this);
  RewindSlot(*s, includeDelay);
  if (s->alive) s->playing = true;
}

void TweenManager::Rewind(TweenHandle h, bool includeDelay) {
  TweenSlot* s = ResolveTopLevel(h);
  if (!s || !EnsureTargets(*s)) return;
  BusyScope busy(*this);
  RewindSlot(*s, includeDelay);
}

void TweenManager::Complete(TweenHandle h) {
  TweenSlot* s = ResolveTopLevel(h);
  if (!s || !EnsureTargets(*s)) return;
  BusyScope busy(*this);
  CompleteSlot(*s);
}

void TweenManager::Kill(TweenHandle h, bool complete) {
  TweenSlot* s = ResolveTopLevel(h);
  if (!s) return;
  BusyScope busy(*this);
  KillWith(*s, complete);
}

void TweenManager::Goto(TweenHandle h, float seconds, bool andPlay) {
  TweenSlot* s = ResolveTopLevel(h);
  if (!s || !EnsureTargets(*s)) return;
  BusyScope busy(*this);
  s->elapsedDelay = s->delay;
  s->delayComplete = true;
  // The jump can run callbacks that kill the tween, so playing is set only on a live slot. A jump
  // that completes the tween leaves it stopped even with andPlay.
  if (TweenPlayback::Goto(*this, *s, std::max(0.0f, seconds), GotoMode::Goto) && s->alive) {
    s->playing = andPlay && !s->complete;
  }
}

// ---- per-handle queries ------------------------------------------------------------------

bool TweenManager::IsActive(TweenHandle h) const {
  const TweenSlot* s = Resolve(h);
  // A tween whose target is gone reads as inactive even before an update has killed it.
  return s && TargetsAlive(*s);
}

bool TweenManager::TargetsAlive(const TweenSlot& s) const {
  if (s.type == TweenSlot::Type::Sequence) return SequencePlayback::TargetsAlive(*this, s);
  return s.target.IsNone() || Object::IsAlive(s.target);
}

bool TweenManager::IsDone(TweenHandle h) const {
  const TweenSlot* s = Resolve(h);
  return !s || s->complete || !TargetsAlive(*s);
}

bool TweenManager::IsPlaying(TweenHandle h) const {
  const TweenSlot* s = Resolve(h);
  return s && s->playing && IsActive(h);
}

bool TweenManager::IsComplete(TweenHandle h) const {
  const TweenSlot* s = Resolve(h);
  return s && s->complete;
}

float TweenManager::Elapsed(TweenHandle h, bool includeLoops) const {
  const TweenSlot* s = Resolve(h);
  if (!s) return 0.0f;
  return includeLoops ? static_cast<float>(TweenPlayback::FullPosition(*s)) : s->position;
}

float TweenManager::Duration(TweenHandle h, bool includeLoops) const {
  const TweenSlot* s = Resolve(h);
  if (!s) return 0.0f;
  if (!includeLoops) return s->duration;
  // The delay is not included: a duration of 2 with 3 loops gives 6 whatever the delay.
  return s->Endless() ? std::numeric_limits<float>::infinity() : s->duration * static_cast<float>(s->loops);
}

int TweenManager::CompletedLoops(TweenHandle h) const {
  const TweenSlot* s = Resolve(h);
  return s ? s->completedLoops : 0;
}

// ---- sequences ---------------------------------------------------------------------------

void TweenManager::SequenceInsert(TweenHandle sequence, float time, TweenHandle tween) {
  TweenSlot* seq = ResolveOpenSequence(sequence);
  TweenSlot* t = ResolveTopLevel(tween);
  if (!seq || !t || seq == t) return;
  time = std::max(0.0f, time);
  // A nested tween's delay becomes its place in the sequence; endless loops
  // would never let the sequence end.
  if (t->Endless()) t->loops = 1;
  // Inserted at 1.0 with a delay of 0.5, a duration of 2 and 2 loops, the tween starts at 1.5, has
  // length 4 and stretches the sequence to at least 5.5.
  const float start = time + t->delay;
  t->delay = 0.0f;
  t->elapsedDelay = 0.0f;
  t->delayComplete = true;
  t->playing = true;
  t->parent = seq->index;
  // The sequence now owns the tween, so it leaves the active count and its entry in active_ is due
  // to be dropped.
  --activeCount_;
  stale_ = true;
  const float length = t->duration * static_cast<float>(t->loops);
  seq->items.push_back({start, length, tween.index, nullptr});
  // The time without the delay, so a joined tween lines up with the requested place and then adds
  // its own delay.
  seq->lastInsertTime = time;
  seq->duration = std::max(seq->duration, start + length);
}

void TweenManager::SequenceAppend(TweenHandle sequence, TweenHandle tween) {
  // The current duration is the end of the sequence, including any intervals added after the last
  // tween.
  if (TweenSlot* seq = ResolveOpenSequence(sequence)) SequenceInsert(sequence, seq->duration, tween);
}

void TweenManager::SequenceJoin(TweenHandle sequence, TweenHandle tween) {
  if (TweenSlot* seq = ResolveOpenSequence(sequence)) SequenceInsert(sequence, seq->lastInsertTime, tween);
}

void TweenManager::ShiftItems(TweenSlot& seq, float by) {
  for (SequenceItem& item : seq.items) item.start += by;
  seq.duration += by;
  seq.lastInsertTime += by;
}

void TweenManager::SequencePrepend(TweenHandle sequence, TweenHandle tween) {
  TweenSlot* seq = ResolveOpenSequence(sequence);
  TweenSlot* t = ResolveTopLevel(tween);
  if (!seq || !t || seq == t) return;
  // Has to be measured before the insert, which clears the delay, and by the same rules. A delay
  // of 0.5 and one loop of 2 seconds shift the other items by 2.5.
  const float length = t->delay + t->duration * static_cast<float>(t->Endless() ? 1 : t->loops);
  ShiftItems(*seq, length);
  SequenceInsert(sequence, 0.0f, tween);
  // Keep it ahead of items that now start at the same time.
  std::rotate(seq->items.begin(), seq->items.end() - 1, seq->items.end());
}

void TweenManager::SequenceAppendInterval(TweenHandle sequence, float seconds) {
  // Adds no item, only length, so the gap shows when something is appended or the sequence loops.
  if (TweenSlot* seq = ResolveOpenSequence(sequence)) seq->duration += std::max(0.0f, seconds);
}

void TweenManager::SequencePrependInterval(TweenHandle sequence, float seconds) {
  if (TweenSlot* seq = ResolveOpenSequence(sequence)) ShiftItems(*seq, std::max(0.0f, seconds));
}

void TweenManager::SequenceInsertCallback(TweenHandle sequence, float time, std::function<void()> fn) {
  TweenSlot* seq = ResolveOpenSequence(sequence);
  if (!seq || !fn) return;
  time = std::max(0.0f, time);
  // NO_SLOT marks the item as a callback. The last insert time is left alone, so a following join
  // still lines up with the last tween.
  seq->items.push_back({time, 0.0f, NO_SLOT, std::move(fn)});
  seq->duration = std::max(seq->duration, time);
}

void TweenManager::SequenceAppendCallback(TweenHandle sequence, std::function<void()> fn) {
  // A callback has no length, so several appended in a row share the same time.
  if (TweenSlot* seq = ResolveOpenSequence(sequence)) SequenceInsertCallback(sequence, seq->duration, std::move(fn));
}

}  // namespace ml
