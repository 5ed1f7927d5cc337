#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/TweenValue.h"

namespace ml {

class Engine;

// Owns and runs every tween and sequence of an engine. Tweens are reached
// through Tween / Sequence handles; the per-handle operations below are what
// those handles forward to. Operations on a handle whose tween is gone do
// nothing; nested tweens (owned by a sequence) ignore control calls.
class TweenManager {
 public:
  enum class Callback : uint8_t { Start, Update, StepComplete, Complete, Kill };

  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& Current();
  static TweenManager* CurrentOrNull();
  // The current manager if it is the one that issued `handle`.
  static TweenManager* For(TweenHandle handle);

  // Runs Update in the engine's tween phase with the frame's scaled and
  // unscaled delta times.
  void Install(Engine& engine);
  void Update(float scaledDeltaTime, float unscaledDeltaTime);

  // ---- creation -------------------------------------------------------------------
  TweenHandle Create(TweenValue value, float duration);
  TweenHandle CreateSequence();

  // ---- all tweens / by target / by id (nested tweens are not included) -----------
  // Each returns how many tweens it affected.
  int KillAll(bool complete = false);
  int Kill(ObjectId target, bool complete = false);
  int Kill(const Object& target, bool complete = false) { return Kill(target.Id(), complete); }
  int KillById(int64_t id, bool complete = false);
  int Rewind(ObjectId target, bool includeDelay = true);
  int Rewind(const Object& target, bool includeDelay = true) { return Rewind(target.Id(), includeDelay); }
  int Pause(ObjectId target);
  int Play(ObjectId target);
  int Restart(ObjectId target, bool includeDelay = true);
  int Complete(ObjectId target);
  // Any live tween on the target (only playing ones with `onlyPlaying`).
  bool IsTweening(ObjectId target, bool onlyPlaying = false) const;
  bool IsTweening(const Object& target, bool onlyPlaying = false) const { return IsTweening(target.Id(), onlyPlaying); }
  // Live top-level tweens and sequences, paused ones included.
  size_t ActiveCount() const { return activeCount_; }
  // Tweens and sequences the last Update advanced (the frame's tween work).
  size_t AdvancedLastUpdate() const { return advancedLastUpdate_; }

  // ---- quiet targets (things far from the camera) ------------------------------------
  // A quiet target's endless tweens that call nothing each step are set
  // aside: they cost nothing until the target is woken (SetQuiet false) or
  // one of them is touched through its handle or its target, and then they
  // are caught up at once to where they would have been. Its other tweens
  // without an update callback are muted: their time, loops and callbacks
  // run as usual, but they write the value only when they complete, and
  // once more when the target wakes. Tweens with an update callback, and
  // sequences, run as usual. Tweens started while the target is quiet are
  // treated alike.
  void SetQuiet(ObjectId target, bool quiet);
  size_t SleepingCount() const { return sleepingCount_; }
  // Muted tweens with nothing to call (a far light's sway) are carried by a
  // compact timer list instead: the same float steps each update, so they
  // end on the same frame; at the end of a cycle, or when touched, they go
  // back to the usual update.
  size_t TimedCount() const { return timers_.size(); }
  // Plain spins (IsPlainSpin) inside a cycle are stepped from a compact list
  // at their own turn in the update: the same steps and the same rotation
  // written, without reading their slots. At the end of a cycle, or when
  // touched, they go back to their slots. They count as advanced. Paused
  // tweens rest alike: their turn only looks whether their target is gone.
  size_t ListedSpinCount() const { return spins_.size(); }
  size_t RestingCount() const { return resting_.size(); }

  // ---- waiting routines ----------------------------------------------------------------
  // Keeps a routine (RoutineScheduler id) to wake when the tween completes or
  // is killed; `watch` gets its target, whose end the scheduler watches.
  // False, keeping nothing, for what is done already and for sequences.
  bool AddWaiter(TweenHandle h, uint32_t routine, ObjectId* watch);

  // ---- per-handle settings ------------------------------------------------------------
  void SetEase(TweenHandle h, Ease ease, float overshootOrAmplitude, float period);
  void SetEase(TweenHandle h, EaseFunction ease);
  void SetDelay(TweenHandle h, float seconds);
  void SetLoops(TweenHandle h, int loops, LoopType type);
  void SetRelative(TweenHandle h, bool relative);
  void SetAutoKill(TweenHandle h, bool autoKill);
  void SetUnscaled(TweenHandle h, bool unscaled);
  void SetId(TweenHandle h, int64_t id);
  void SetTarget(TweenHandle h, ObjectId target);
  void From(TweenHandle h, bool relative);
  void SetCallback(TweenHandle h, Callback which, std::function<void()> fn);

  // ---- per-handle control ---------------------------------------------------------------
  void Play(TweenHandle h);
  void Pause(TweenHandle h);
  void TogglePause(TweenHandle h);
  void Restart(TweenHandle h, bool includeDelay);
  void Rewind(TweenHandle h, bool includeDelay);
  void Complete(TweenHandle h);
  void Kill(TweenHandle h, bool complete);
  void Goto(TweenHandle h, float seconds, bool andPlay);

  // ---- per-handle queries -----------------------------------------------------------------
  bool IsActive(TweenHandle h) const;
  bool IsPlaying(TweenHandle h) const;
  bool IsComplete(TweenHandle h) const;
  // Not active or complete, with a single look-up.
  bool IsDone(TweenHandle h) const;
  float Elapsed(TweenHandle h, bool includeLoops) const;
  float Duration(TweenHandle h, bool includeLoops) const;
  int CompletedLoops(TweenHandle h) const;

  // ---- sequence building (before the sequence starts) -----------------------------------
  void SequenceInsert(TweenHandle sequence, float time, TweenHandle tween);
  void SequenceAppend(TweenHandle sequence, TweenHandle tween);
  void SequenceJoin(TweenHandle sequence, TweenHandle tween);
  void SequencePrepend(TweenHandle sequence, TweenHandle tween);
  void SequenceAppendInterval(TweenHandle sequence, float seconds);
  void SequencePrependInterval(TweenHandle sequence, float seconds);
  void SequenceInsertCallback(TweenHandle sequence, float time, std::function<void()> fn);
  void SequenceAppendCallback(TweenHandle sequence, std::function<void()> fn);

 private:
  friend class TweenPlayback;
  friend class SequencePlayback;

  // Kills requested while tweens run take effect when the outermost run ends.
  class BusyScope {
   public:
    explicit BusyScope(TweenManager& m) : m_(m) { ++m_.busy_; }
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    TweenManager& m_;
  };

  struct Entry {
    uint32_t index;
    uint32_t generation;
    // Its place in spins_ (or resting_, when `resting`) while one of those
    // lists carries it: the walk then takes its step from the list without
    // looking at the slot. NO_SLOT while the walk reads the slot itself.
    uint32_t parked = NO_SLOT;
    bool resting = false;
  };

  // An entry of active_ (not parked) that the walk no longer updates: its
  // slot is gone, nested, set aside or carried by a list.
  static bool Struck(const TweenSlot& s, const Entry& e) {
    return s.generation != e.generation || !s.alive || s.IsNested() || s.sleeping || s.timed || s.listed || s.resting;
  }

  TweenHandle HandleOf(uint32_t index) const;
  // The live slot behind a handle, or null.
  TweenSlot* Resolve(TweenHandle h);
  const TweenSlot* Resolve(TweenHandle h) const;
  // Like Resolve, but null for nested tweens (which only their sequence drives).
  TweenSlot* ResolveTopLevel(TweenHandle h);
  // A sequence that has not started yet, or null.
  TweenSlot* ResolveOpenSequence(TweenHandle h);

  // Kills the tween if its target (or a nested tween's target) is gone;
  // returns whether it is still usable.
  bool EnsureTargets(TweenSlot& s);
  bool TargetsAlive(const TweenSlot& s) const;
  void KillSlot(TweenSlot& s, bool notify);
  void MarkDead(TweenSlot& s);
  void FlushKills();
  void FreeTree(uint32_t index);
  void Compact();

  // Visits every live top-level tween; with a target, only that target's
  // sleeping tweens are woken for it (all of them without).
  template <class Fn>
  int ForEachTopLevel(ObjectId target, Fn&& fn);

  // The tweens set aside for one quiet target.
  struct SleepGroup {
    ObjectId target;
    std::vector<Entry> entries;
  };
  SleepGroup* FindGroup(ObjectId target);
  void WakeGroup(size_t group);
  void WakeSleepers(ObjectId target);
  void WakeAll();
  void WakeSlot(TweenSlot& s);
  // Catches a slot up on the time it slept and puts it back in the update.
  void Rejoin(TweenSlot& s);
  void RemoveGroup(size_t group);
  // Sleeps or mutes a tween of a quiet target; true when it was set aside.
  // `stepped`: the tween has taken this update's step already (false in the
  // walk, which quietens before stepping).
  bool Quieten(TweenSlot& s, const Entry& e, bool stepped = true);
  static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }
  // Kills the tweens of a few groups whose target is gone, a few a frame.
  void PruneSleepers();

  struct Timer {
    float position;
    float duration;
    int completedLoops;
    bool unscaled;
    ObjectId target;
    uint32_t index;
    uint64_t seen;  // for TargetStays
  };
  // Hands a muted tween to the timer list; `entry`, its place in active_,
  // is struck off at once.
  void StartTimer(TweenSlot& s, size_t entry);
  // Back to the usual update, with the position the timer reached.
  void StopTimer(TweenSlot& s);
  void StopTimers(ObjectId target);
  // One update of the timers; those whose cycle ends go back to active_.
  void RunTimers(float scaledDeltaTime, float unscaledDeltaTime);
  void NotifyWaiters(TweenSlot& s);

  struct Spin {
    double cycleStart;  // the completed cycles' seconds
    float position;
    float duration;
    bool unscaled;
    ObjectId target;
    uint32_t index;
    uint32_t entry;  // its place in active_
    uint64_t seen;   // for TargetStays
    TweenValue::Turn turn;
  };
  struct Rest {
    ObjectId target;
    uint32_t index;
    uint32_t entry;
    uint64_t seen;
  };
  // A plain spin inside a cycle, playing and awake, that nothing but its
  // turn changes.
  static bool CanList(const TweenSlot& s);
  // Parks the slot behind active_[entry] on the spin list or the rest list.
  void StartSpin(TweenSlot& s, size_t entry);
  void StartRest(TweenSlot& s, size_t entry);
  // Back to the slot, with the position the list reached.
  void StopSpin(TweenSlot& s);
  void StopRest(TweenSlot& s);
  // Puts a slot carried by any list back in the usual update.
  void Unlist(TweenSlot& s) {
    if (s.timed) StopTimer(s);
    if (s.listed) StopSpin(s);
    if (s.resting) StopRest(s);
  }
  // The target's spins and rests (all of them without one) back to their slots.
  void StopParked(ObjectId target);
  // The turn of a parked entry; false hands it back to its slot, which then
  // takes this update's step (the cycle ends, or the target is gone).
  bool StepSpin(uint32_t spin);
  bool StillResting(uint32_t rest);

  void CompleteSlot(TweenSlot& s);
  void RewindSlot(TweenSlot& s, bool includeDelay);
  void KillWith(TweenSlot& s, bool complete);
  void ShiftItems(TweenSlot& seq, float by);

  TweenPool pool_;
  std::vector<Entry> active_;
  std::vector<uint32_t> killQueue_;
  std::vector<uint32_t> freeing_;
  size_t activeCount_ = 0;
  size_t advancedLastUpdate_ = 0;
  // Game seconds (scaled and unscaled) the updates have run: the time a
  // sleeping tween is owed when it wakes.
  double clock_ = 0.0;
  double unscaledClock_ = 0.0;
  std::vector<SleepGroup> sleepGroups_;
  std::vector<Timer> timers_;
  std::vector<Spin> spins_;
  std::vector<Rest> resting_;
  // The deltas of the update under way, for the parked spins' steps.
  float scaledDeltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  std::unordered_set<uint64_t> quietTargets_;
  size_t sleepingCount_ = 0;
  size_t pruneCursor_ = 0;
  int busy_ = 0;
  bool flushing_ = false;
  bool stale_ = false;  // active_ holds entries of freed or nested slots
  uint32_t serial_;
  Engine* engine_ = nullptr;
  uint32_t systemId_ = 0;
  TweenManager* previous_ = nullptr;
};

}  // namespace ml
