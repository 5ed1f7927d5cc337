/*
 * Moves a tween slot through its delay, startup, cycles and callbacks, and writes the eased value
 * on the way. A frame enters through Advance or AdvanceSpin; a step that stays inside the current
 * cycle takes a short path, and the rest goes through Goto, which sets the time, applies the value
 * and then fires callbacks, in that order. All state lives in the slot. Callbacks may kill the
 * tween, so alive is checked after them, and a false result means it is gone. Sequences share the
 * delay and start steps, then move through SequencePlayback.
 */
#include "engine/tween/TweenPlayback.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/tween/SequencePlayback.h"
#include "engine/tween/TweenManager.h"

namespace ml {

void TweenPlayback::FireSet(TweenSlot& s, std::function<void()> TweenSlot::*callback) {
  // Moved out while it runs, so that it may safely set a new callback.
  std::function<void()> fn = std::move(s.*callback);
  // A moved-from function has an unspecified state; clearing it lets the test after the call tell
  // whether the callback installed a replacement.
  s.*callback = nullptr;
  fn();
  if (!(s.*callback)) s.*callback = std::move(fn);
  s.hasOnUpdate = static_cast<bool>(s.onUpdate);
}

void TweenPlayback::Startup(TweenSlot& s) {
  if (s.startupDone) return;
  s.startupDone = true;
  if (s.type == TweenSlot::Type::Sequence) {
    SequencePlayback::Startup(s);
  } else {
    s.value.Startup(s.relative);
  }
}

bool TweenPlayback::Advance(TweenManager& m, TweenSlot& s, float dt) {
  if (s.delayComplete && s.startFired && s.type == TweenSlot::Type::Tweener) return AdvanceTweener(m, s, dt);
  if (!s.delayComplete) {
    // With a delay of 0.5 and 0.375 already waited, a dt of 0.25 ends the delay and passes 0.125
    // on.
    s.elapsedDelay += dt;
    if (s.elapsedDelay < s.delay) return true;
    // The time past the delay belongs to the tween.
    dt = s.elapsedDelay - s.delay;
    s.elapsedDelay = s.delay;
    s.delayComplete = true;
  }
  if (!s.startupDone) Startup(s);
  if (!s.startFired) {
    s.startFired = true;
    Fire(s, &TweenSlot::onStart);
    if (!s.alive) return false;
    // A start callback that pauses the tween drops the rest of this step; startFired stays set, so
    // it does not fire again on resuming.
    if (!s.playing) return true;
  }
  return Goto(m, s, FullPosition(s) + dt, GotoMode::Update);
}

// A started tweener: most updates stay inside the cycle under way, which
// needs no loop or completion bookkeeping.
bool TweenPlayback::AdvanceTweener(TweenManager& m, TweenSlot& s, float dt) {
  if (!InCycle(s)) return Goto(m, s, FullPosition(s) + dt, GotoMode::Update);
  // Inside a cycle the cycle index is the completed loops.
  const double full = static_cast<double>(s.completedLoops) * s.duration + s.position + dt;
  if (!StepInCycle(s, full)) return Goto(m, s, full, GotoMode::Update);
  if (s.muted) return true;  // nothing to call back: CanMute
  // In a mirrored cycle of 2 seconds, position 0.5 is eased as time 1.5.
  const float time = Mirrored(s, s.completedLoops) ? s.duration - s.position : s.position;
  s.value.Apply(Eased(s, time), s.completedLoops, s.loopType == LoopType::Incremental);
  FireUpdate(s);
  if (!s.alive) return false;
  // The update callback may have completed the tween itself.
  return s.complete ? AfterComplete(m, s) : true;
}

// Relies on the plain-spin precondition: inside a cycle it looks at no delay, mirroring or
// callback and writes linear progress directly.
bool TweenPlayback::AdvanceSpin(TweenManager& m, TweenSlot& s, float dt) {
  if (!InCycle(s)) return Goto(m, s, FullPosition(s) + dt, GotoMode::Update);
  const double full = static_cast<double>(s.completedLoops) * s.duration + s.position + dt;
  if (!StepInCycle(s, full)) return Goto(m, s, full, GotoMode::Update);
  s.value.ApplySpin(Mathf::Clamp01(s.position / s.duration));
  return true;
}

bool TweenPlayback::MoveInCycle(TweenSlot& s, double full) { return InCycle(s) && StepInCycle(s, full); }

bool TweenPlayback::StepInCycle(TweenSlot& s, double full) {
  if (full < 0.0) full = 0.0;
  const double inCycle = full - static_cast<double>(s.completedLoops) * s.duration;
  const float pos = static_cast<float>(inCycle);
  // Tested after narrowing to float, because a double just under the duration can round up to it,
  // and a position at the duration would read as a cycle's end.
  if (!(inCycle >= 0.0 && pos < s.duration)) return false;
  s.position = pos;
  return true;
}

double TweenPlayback::FullPosition(const TweenSlot& s) {
  return static_cast<double>(CycleIndex(s)) * s.duration + s.position;
}

int TweenPlayback::CycleIndex(const TweenSlot& s) {
  // After 3 loops of 2 seconds the slot holds completedLoops 3 and position 2; the index is 2, so
  // the full position is 2 * 2 + 2 = 6.
  return s.completedLoops > 0 && s.position >= s.duration ? s.completedLoops - 1 : s.completedLoops;
}

bool TweenPlayback::Mirrored(const TweenSlot& s, int cycle) { return s.loopType == LoopType::Yoyo && cycle % 2 == 1; }

float TweenPlayback::Eased(const TweenSlot& s, float time) {
  if (s.duration <= 0.0f) return time > 0.0f ? 1.0f : 0.0f;
  // A custom ease takes normalized time, whereas Evaluate takes seconds and the duration.
  if (s.customEased) return s.customEase(time / s.duration);
  // Spins are linear; the same clamp Evaluate applies, without the call.
  if (s.ease == Ease::Linear) return Mathf::Clamp01(time / s.duration);
  return Eases::Evaluate(s.ease, time, s.duration, s.overshoot, s.period);
}

void TweenPlayback::SetTime(TweenSlot& s, double full, GotoMode mode) {
  if (MoveInCycle(s, full)) return;
  if (full < 0.0) full = 0.0;
  if (s.duration <= 0.0f) {
    // Zero duration: an update (or any seek past 0) finishes a cycle at once.
    if (mode == GotoMode::Goto && full <= 0.0) {
      s.completedLoops = 0;
    } else {
      // An endless tween of zero duration gains one cycle per call and never completes; a finite
      // one finishes all its loops at once.
      s.completedLoops = s.Endless() ? s.completedLoops + 1 : s.loops;
    }
    s.position = 0.0f;
  } else {
    const double cycles = std::floor(full / s.duration);
    // With 3 loops of 2 seconds, 4 gives cycle 2 at position 0, while 6 completes with the
    // position held at 2.
    if (!s.Endless() && cycles >= s.loops) {
      s.completedLoops = s.loops;
      s.position = s.duration;
    } else {
      constexpr double MAX_CYCLES = std::numeric_limits<int>::max() - 1;
      // Capped before the cast, since converting a double beyond the int range is undefined.
      s.completedLoops = static_cast<int>(cycles < MAX_CYCLES ? cycles : MAX_CYCLES);
      const float at = static_cast<float>(full - cycles * s.duration);
      // If rounding reaches the duration, the largest float below it keeps the position inside
      // this cycle.
      s.position = at < s.duration ? at : std::nextafter(s.duration, 0.0f);
    }
  }
  s.complete = !s.Endless() && s.completedLoops >= s.loops;
}

bool TweenPlayback::Goto(TweenManager& m, TweenSlot& s, double full, GotoMode mode) {
  if (!s.startupDone) Startup(s);
  if (s.type == TweenSlot::Type::Sequence) return SequencePlayback::Goto(m, s, full, mode);
  // Both are read before SetTime overwrites them; AfterMove needs the difference to count finished
  // cycles and spot a new completion.
  const int prevLoops = s.completedLoops;
  const bool wasComplete = s.complete;
  SetTime(s, full, mode);
  // A muted tween writes only when it completes.
  if (!s.muted || s.complete) ApplyPosition(s);
  return AfterMove(m, s, s.completedLoops - prevLoops, wasComplete, mode);
}

void TweenPlayback::ApplyPosition(TweenSlot& s) {
  const int cycle = CycleIndex(s);
  // A zero duration is treated as a unit span that is either untouched or finished, so two yoyo
  // loops end mirrored, back at 0.
  const float time = s.duration > 0.0f ? s.position : (s.completedLoops > 0 ? 1.0f : 0.0f);
  const float span = s.duration > 0.0f ? s.duration : 1.0f;
  const float eased = Eased(s, Mirrored(s, cycle) ? span - time : time);
  s.value.Apply(eased, cycle, s.loopType == LoopType::Incremental);
}

bool TweenPlayback::AfterMove(TweenManager& m, TweenSlot& s, int steps, bool wasComplete, GotoMode mode) {
  FireUpdate(s);
  if (!s.alive) return false;
  if (mode == GotoMode::Update) {
    // One long update can finish several cycles, and each gets its own callback; seeking fires
    // none of these.
    for (int i = 0; i < steps; ++i) {
      Fire(s, &TweenSlot::onStepComplete);
      if (!s.alive) return false;
    }
  }
  return s.complete && !wasComplete ? AfterComplete(m, s) : true;
}

bool TweenPlayback::AfterComplete(TweenManager& m, TweenSlot& s) {
  m.NotifyWaiters(s);
  // Cleared before the callback, so that a restart made inside it is not undone here.
  if (!s.IsNested()) s.playing = false;
  Fire(s, &TweenSlot::onComplete);
  if (!s.alive) return false;
  // The complete flag is read again because the callback may have rewound the tween, which then
  // must survive. Nested tweens are not killed here.
  if (s.complete && s.autoKill && !s.IsNested()) {
    m.KillSlot(s, true);
    return false;
  }
  return true;
}

}  // namespace ml
