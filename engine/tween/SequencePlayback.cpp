/*
 * Moves a sequence to a new time by placing its nested tweens and firing its callbacks along the
 * way. Goto works out the cycle and the eased sequence time; an update plays through the cycles
 * crossed, while a seek either moves on within the cycle or rebuilds it from the start. The slot's
 * appliedTime remembers how far the items have been moved, with -1 meaning before everything.
 * Callbacks can kill the sequence, so the moving steps return false once it is dead and their
 * callers stop at once.
 */
#include "engine/tween/SequencePlayback.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace ml {
namespace {
// Beyond this many whole cycles in one update, the cycles in between only
// count (their step callbacks fire) instead of being replayed.
constexpr int MAX_REPLAYED_CYCLES = 8;
}  // namespace

// Must run before the first move, as callbacks are fired in list order. The sort is stable, so
// items with equal starts keep the order they were added in, which decides whether a tween waits
// for a callback at the same time.
void SequencePlayback::Startup(TweenSlot& s) {
  std::stable_sort(s.items.begin(), s.items.end(),
                   [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
  // Below 0, so that a callback at time 0 counts as still ahead and fires on the first update.
  s.appliedTime = -1.0f;
}

bool SequencePlayback::TargetsAlive(const TweenManager& m, const TweenSlot& s) {
  // Having no target is fine; only one that was set and has since died fails the check.
  if (!s.target.IsNone() && !Object::IsAlive(s.target)) return false;
  for (const SequenceItem& item : s.items) {
    if (item.IsCallback()) continue;
    const TweenSlot& nested = m.pool_.At(item.slot);
    if (nested.type == TweenSlot::Type::Sequence) {
      if (!TargetsAlive(m, nested)) return false;
    } else if (!nested.target.IsNone() && !Object::IsAlive(nested.target)) {
      return false;
    }
  }
  return true;
}

float SequencePlayback::Mapped(const TweenSlot& s, float time) {
  if (s.duration <= 0.0f) return 0.0f;
  // The ease bends the whole timeline: halfway through a 4 second sequence with InQuad, the items
  // are placed for 0.25 * 4 = 1 second.
  return TweenPlayback::Eased(s, time) * s.duration;
}

float SequencePlayback::MappedNow(const TweenSlot& s) {
  const int cycle = TweenPlayback::CycleIndex(s);
  // A mirrored cycle reads the clock backwards before easing: 0.5 into a 2 second cycle is time
  // 1.5.
  const float time = TweenPlayback::Mirrored(s, cycle) ? s.duration - s.position : s.position;
  return Mapped(s, time);
}

float SequencePlayback::MappedEnd(const TweenSlot& s, int cycle) {
  return TweenPlayback::Mirrored(s, cycle) ? 0.0f : s.duration;
}

bool SequencePlayback::PlaceNested(TweenManager& m, TweenSlot& s, const SequenceItem& item, float to, GotoMode mode) {
  TweenSlot& nested = m.pool_.At(item.slot);
  if (!nested.alive) return true;
  const bool reached = to >= item.start;
  // A tween not reached yet stays untouched, so its Startup waits until the sequence gets to it.
  // One that has started must still return to its start when the time moves before it.
  if (!reached && !nested.startupDone) return true;
  // For an item at 1 lasting 2, a sequence time of 2.5 gives 1.5 and a time of 5 gives 2.
  double local = std::clamp<double>(to - item.start, 0.0, item.duration);
  GotoMode nestedMode = mode;
  if (item.duration <= 0.0f) {
    // An instant tween is at its end once reached and at its start before.
    local = reached ? 1.0 : 0.0;
    if (!reached) nestedMode = GotoMode::Goto;
  } else if (nested.startupDone && TweenPlayback::FullPosition(nested) == local &&
             (nested.startFired || mode != GotoMode::Update)) {
    // Already in place. An update still goes on if onStart has not fired, as after a seek that
    // started the tween without it.
    return true;
  }
  TweenPlayback::Startup(nested);
  if (mode == GotoMode::Update && reached && !nested.startFired) {
    nested.startFired = true;
    TweenPlayback::Fire(nested, &TweenSlot::onStart);
    if (!s.alive) return false;
  }
  TweenPlayback::Goto(m, nested, local, nestedMode);
  return s.alive;
}

bool SequencePlayback::PlaceAll(TweenManager& m, TweenSlot& s, float to, GotoMode mode, bool forward, size_t before) {
  const size_t n = s.items.size();
  for (size_t k = 0; k < n; ++k) {
    // Reverse order when moving back lets the earlier of two tweens on the same value write last.
    const size_t i = forward ? k : n - 1 - k;
    const SequenceItem& item = s.items[i];
    // Moving back, items that start after the target time are visited too, since they may have to
    // return to their start.
    if (item.IsCallback() || (forward && item.start > to)) continue;
    // Items added after a callback at the same time start after it.
    if (forward && item.start == to && i > before) continue;
    if (!PlaceNested(m, s, item, to, mode)) return false;
  }
  return true;
}

// Callbacks split the move so that the tweens stand where they should when
// each callback runs, however long the step.
bool SequencePlayback::Forward(TweenManager& m, TweenSlot& s, float from, float to, GotoMode mode) {
  if (mode == GotoMode::Update) {
    for (size_t i = 0; i < s.items.size(); ++i) {
      const SequenceItem& item = s.items[i];
      // The range leaves out from and includes to: moving from 1 to 3 with callbacks at 1, 2 and 3
      // fires the last two, as the one at 1 belongs to the move that ended there.
      if (!item.IsCallback() || item.start <= from || item.start > to || !item.callback) continue;
      if (!PlaceAll(m, s, item.start, mode, true, i)) return false;
      item.callback();
      if (!s.alive) return false;
    }
  }
  return PlaceAll(m, s, to, mode, true);
}

bool SequencePlayback::Backward(TweenManager& m, TweenSlot& s, float from, float to, GotoMode mode) {
  if (mode == GotoMode::Update) {
    for (size_t i = s.items.size(); i-- > 0;) {
      const SequenceItem& item = s.items[i];
      // Here too the starting point is left out and the end included, so going from 3 to 1 fires 2
      // and then 1.
      if (!item.IsCallback() || item.start >= from || item.start < to || !item.callback) continue;
      if (!PlaceAll(m, s, item.start, mode, false)) return false;
      item.callback();
      if (!s.alive) return false;
    }
  }
  return PlaceAll(m, s, to, mode, false);
}

bool SequencePlayback::ApplyRange(TweenManager& m, TweenSlot& s, float to, GotoMode mode) {
  const float from = s.appliedTime;
  const bool ok = to >= from ? Forward(m, s, from, to, mode) : Backward(m, s, from, to, mode);
  if (ok) s.appliedTime = to;
  return ok;
}

bool SequencePlayback::ResetItems(TweenManager& m, TweenSlot& s) {
  // Last to first, so that where several tweens changed the same value, the earliest one's start
  // is what remains.
  for (size_t i = s.items.size(); i-- > 0;) {
    const SequenceItem& item = s.items[i];
    if (item.IsCallback()) continue;
    TweenSlot& nested = m.pool_.At(item.slot);
    if (!nested.startupDone || !nested.alive) continue;
    TweenPlayback::Goto(m, nested, 0.0, GotoMode::Goto);
    if (!s.alive) return false;
  }
  s.appliedTime = -1.0f;
  return true;
}

bool SequencePlayback::BeginCycle(TweenManager& m, TweenSlot& s, int cycle) {
  if (s.loopType == LoopType::Yoyo) {
    // The turn happens where the previous cycle ended; a callback standing
    // there has just fired and does not fire again.
    s.appliedTime = TweenPlayback::Mirrored(s, cycle) ? s.duration : 0.0f;
    return true;
  }
  // Restart (and Incremental, which sequences play as Restart).
  return ResetItems(m, s);
}

bool SequencePlayback::CrossCycles(TweenManager& m, TweenSlot& s, int fromCycle, int toCycle, int& fired) {
  // Going from cycle 0 to 3 plays every crossed cycle. From 0 to 20, the rest of cycle 0 is
  // played, cycles 1 to 19 only fire onStepComplete, and fired grows by 20.
  const bool replayAll = toCycle - fromCycle <= MAX_REPLAYED_CYCLES;
  for (int c = fromCycle; c < toCycle; ++c) {
    if (c == fromCycle || replayAll) {
      // The first cycle is already under way, so beginning it again would undo its progress.
      if (c != fromCycle && !BeginCycle(m, s, c)) return false;
      if (!ApplyRange(m, s, MappedEnd(s, c), GotoMode::Update)) return false;
    }
    TweenPlayback::Fire(s, &TweenSlot::onStepComplete);
    ++fired;
    if (!s.alive) return false;
  }
  return BeginCycle(m, s, toCycle);
}

// Places the nested tweens for `cycle` from scratch (seeks and rewinds).
bool SequencePlayback::Seek(TweenManager& m, TweenSlot& s, int cycle) {
  if (!ResetItems(m, s)) return false;
  const bool mirrored = TweenPlayback::Mirrored(s, cycle);
  // A mirrored cycle starts from the end, so the items are first brought there and then moved
  // back: 1 second into a linear 4 second cycle, that is to 4 and then to 3.
  if (mirrored && !ApplyRange(m, s, s.duration, GotoMode::Goto)) return false;
  const float to = MappedNow(s);
  if (!ApplyRange(m, s, to, GotoMode::Goto)) return false;
  // Back at the very start, callbacks at time 0 are still to come.
  if (!mirrored && to <= 0.0f) s.appliedTime = -1.0f;
  return true;
}

bool SequencePlayback::Goto(TweenManager& m, TweenSlot& s, double full, GotoMode mode) {
  // The old state has to be read before SetTime moves the slot on.
  const int prevLoops = s.completedLoops;
  const int prevCycle = TweenPlayback::CycleIndex(s);
  const bool wasComplete = s.complete;
  const float prevMapped = s.appliedTime;
  TweenPlayback::SetTime(s, full, mode);
  const int cycle = TweenPlayback::CycleIndex(s);
  int fired = 0;
  bool ok;
  if (mode == GotoMode::Update) {
    ok = (cycle == prevCycle || CrossCycles(m, s, prevCycle, cycle, fired)) && ApplyRange(m, s, MappedNow(s), mode);
  } else {
    const float to = MappedNow(s);
    // Going back means rebuilding the cycle rather than rewinding it. A sequence without length
    // has the same mapped time everywhere, so there completion decides instead.
    const bool backwards = cycle != prevCycle || (s.duration > 0.0f ? to < prevMapped : !s.complete);
    ok = backwards ? Seek(m, s, cycle) : ApplyRange(m, s, to, mode);
  }
  if (!ok) return false;
  // Loops that CrossCycles has already reported are taken off: with 3 completed in this move and 2
  // fired, 1 is left for AfterMove.
  return TweenPlayback::AfterMove(m, s, s.completedLoops - prevLoops - fired, wasComplete, mode);
}

}  // namespace ml
