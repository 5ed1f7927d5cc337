#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace ml {

// A timeline of tweens and callbacks with its own ease (Linear by default)
// and loops. Tweens added to it belong to it: they play when the sequence
// reaches them, die with it and ignore control calls of their own. Items can
// be added until the sequence starts (its first update).
class Sequence : public TweenApi<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenHandle h) : TweenApi(h) {}
  // A new, empty sequence in the current manager (empty handle if none).
  static Sequence Create();

  operator Tween() const { return Tween(handle_); }  // NOLINT(google-explicit-constructor)

  // At the current end of the sequence.
  Sequence& Append(Tween tween);
  Sequence& Append(const Sequence& sequence) { return Append(Tween(sequence)); }
  // At the start time of the tween added last.
  Sequence& Join(Tween tween);
  Sequence& Join(const Sequence& sequence) { return Join(Tween(sequence)); }
  Sequence& Insert(float time, Tween tween);
  Sequence& Insert(float time, const Sequence& sequence) { return Insert(time, Tween(sequence)); }
  // At the start, moving everything else later.
  Sequence& Prepend(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);
};

}  // namespace ml
