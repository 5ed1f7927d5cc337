/*
 * Forwards each building step of a sequence to the tween manager, which holds the actual timeline;
 * the object itself works through a handle. Each step returns the sequence so that calls can be
 * chained, even when there is no manager and the step does nothing.
 */
#include "engine/tween/Sequence.h"

#include <utility>

namespace ml {

Sequence Sequence::Create() {
  TweenManager* m = TweenManager::CurrentOrNull();
  return m ? Sequence(m->CreateSequence()) : Sequence();
}

Sequence& Sequence::Append(Tween tween) {
  if (auto* m = Manager()) m->SequenceAppend(handle_, tween.Handle());
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (auto* m = Manager()) m->SequenceJoin(handle_, tween.Handle());
  return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
  if (auto* m = Manager()) m->SequenceInsert(handle_, time, tween.Handle());
  return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
  if (auto* m = Manager()) m->SequencePrepend(handle_, tween.Handle());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* m = Manager()) m->SequenceAppendInterval(handle_, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* m = Manager()) m->SequencePrependInterval(handle_, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // The callback is moved on to the manager; without one it is dropped along with the argument.
  if (auto* m = Manager()) m->SequenceAppendCallback(handle_, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  if (auto* m = Manager()) m->SequenceInsertCallback(handle_, time, std::move(fn));
  return *this;
}

}  // namespace ml
