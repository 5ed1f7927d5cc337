#pragma once
#include <functional>

#include "engine/tween/TweenSlot.h"

namespace ml {

class TweenManager;

// Update walks time forward and fires step callbacks; Goto (rewind, complete,
// seeking) only places the tween.
enum class GotoMode : uint8_t { Update, Goto };

// The timing rules of a single tween: delay, startup, loops, ease, callbacks.
// Sequences share the timing and hand their inner cycle to SequencePlayback.
class TweenPlayback {
 public:
  // One tween update of `dt` seconds for a playing top-level tween. Returns
  // false once the tween is gone.
  static bool Advance(TweenManager& m, TweenSlot& s, float dt);
  // Advance for a slot whose IsPlainSpin holds: inside a cycle only the
  // position and one angle change.
  static bool AdvanceSpin(TweenManager& m, TweenSlot& s, float dt);
  // Places the tween at `full` seconds from its start (loops included).
  static bool Goto(TweenManager& m, TweenSlot& s, double full, GotoMode mode);
  // Writes the value at the tween's current position.
  static void ApplyPosition(TweenSlot& s);
  // Captures start values (tweeners) or orders the items (sequences).
  static void Startup(TweenSlot& s);

  // Seconds from the start, loops included.
  static double FullPosition(const TweenSlot& s);
  // The cycle the position lies in (the last one once complete).
  static int CycleIndex(const TweenSlot& s);
  static bool Mirrored(const TweenSlot& s, int cycle);
  // Eased progress in [0, 1] (overshooting for Back/Elastic) at `time`
  // seconds into a cycle.
  static float Eased(const TweenSlot& s, float time);

  // Sets completed loops, position and the complete flag for `full`.
  static void SetTime(TweenSlot& s, double full, GotoMode mode);
  // The update, step-complete and complete callbacks after a move; kills an
  // auto-kill tween that completed. Returns false once the tween is gone.
  static bool AfterMove(TweenManager& m, TweenSlot& s, int steps, bool wasComplete, GotoMode mode);
  // The complete callback and auto-kill of a tween that has just completed.
  static bool AfterComplete(TweenManager& m, TweenSlot& s);
  // Fires one callback; the callback may replace itself or kill its tween.
  static void Fire(TweenSlot& s, std::function<void()> TweenSlot::*callback) {
    if (s.*callback) FireSet(s, callback);
  }
  // The update callback, told apart by a flag in the slot's hot part.
  static void FireUpdate(TweenSlot& s) {
    if (s.hasOnUpdate) FireSet(s, &TweenSlot::onUpdate);
  }

 private:
  static bool AdvanceTweener(TweenManager& m, TweenSlot& s, float dt);
  // Moves to `full` when that stays inside the cycle under way (nothing to
  // fire but the update callback); false leaves the tween untouched.
  static bool MoveInCycle(TweenSlot& s, double full);
  // Whether the position lies inside a cycle of non-zero length, not at an end.
  static bool InCycle(const TweenSlot& s) {
    return !(s.duration <= 0.0f) && !s.complete && !(s.completedLoops > 0 && s.position >= s.duration);
  }
  // MoveInCycle once InCycle holds.
  static bool StepInCycle(TweenSlot& s, double full);
  static void FireSet(TweenSlot& s, std::function<void()> TweenSlot::*callback);
};

}  // namespace ml
