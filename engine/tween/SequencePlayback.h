#pragma once
#include <cstddef>

#include "engine/tween/TweenPlayback.h"

namespace ml {

class TweenManager;

// The inner cycle of a sequence: its own ease maps the sequence time first,
// then each nested tween is placed at its share of that time and each
// callback fires as the time passes it.
class SequencePlayback {
 public:
  static void Startup(TweenSlot& s);
  static bool Goto(TweenManager& m, TweenSlot& s, double full, GotoMode mode);
  // False if the sequence or any tween nested in it has lost its target.
  static bool TargetsAlive(const TweenManager& m, const TweenSlot& s);

 private:
  // Sequence time after the sequence's own ease, `time` into a cycle.
  static float Mapped(const TweenSlot& s, float time);
  static float MappedNow(const TweenSlot& s);
  static float MappedEnd(const TweenSlot& s, int cycle);
  // Moves the sequence time from `s.appliedTime` to `to` within one cycle.
  static bool ApplyRange(TweenManager& m, TweenSlot& s, float to, GotoMode mode);
  static bool Forward(TweenManager& m, TweenSlot& s, float from, float to, GotoMode mode);
  static bool Backward(TweenManager& m, TweenSlot& s, float from, float to, GotoMode mode);
  // Places every nested tween for sequence time `to`, in item order when
  // moving forward and in reverse when moving back; going forward, items at
  // exactly `to` that come after item `before` wait.
  static bool PlaceAll(TweenManager& m, TweenSlot& s, float to, GotoMode mode, bool forward,
                       size_t before = static_cast<size_t>(-1));
  static bool PlaceNested(TweenManager& m, TweenSlot& s, const SequenceItem& item, float to, GotoMode mode);
  // Puts every started nested tween back at its start, last item first.
  static bool ResetItems(TweenManager& m, TweenSlot& s);
  // Prepares the state for entering `cycle` from its beginning.
  static bool BeginCycle(TweenManager& m, TweenSlot& s, int cycle);
  static bool CrossCycles(TweenManager& m, TweenSlot& s, int fromCycle, int toCycle, int& fired);
  static bool Seek(TweenManager& m, TweenSlot& s, int cycle);
};

}  // namespace ml
