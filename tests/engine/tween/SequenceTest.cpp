/*
 * Tests sequences, which place tweens, intervals and callbacks on one shared timeline and drive
 * them as a unit. Most tests build a sequence from tweens on the fixture's float channels, advance
 * time with Step and compare the channel values or the logged callback order. Once added, a tween
 * is controlled by its sequence and no longer counts as an active tween of its own. Ease, loops,
 * rewinding and killing therefore act on the timeline first, and the items follow from the
 * position reached there.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace ml {
namespace {

using test::TweenFixture;
using Strings = std::vector<std::string>;

class Sequences : public TweenFixture {
 protected:
  // A linear 0 -> end tween on one of three channels.
  Tween Channel(int i, float end, float duration) {
    // The end value is absolute and the start is read through the getter when the tween begins, so
    // consecutive tweens on one channel continue from each other. Both closures capture the
    // fixture, which must outlive the tween.
    return Tweens::To([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  float values[3] = {0, 0, 0};
};

TEST_F(Sequences, AppendJoinInsertAndIntervalsPlaceItemsInTime) {
  Sequence s = Sequence::Create();
  s.Append(Channel(0, 1.0f, 1.0f))                             // 0 - 1
      .Join(Channel(1, 1.0f, 0.5f))                            // 0 - 0.5, with the item added last
      .AppendInterval(0.5f)                                    // 1 - 1.5
      .Append(Channel(2, 1.0f, 1.0f))                          // 1.5 - 2.5
      .Insert(0.25f, Channel(1, 2.0f, 0.25f).SetDelay(0.5f));  // 0.75 - 1
  // 1 + 0.5 + 1. The inserted tween ends at 1, inside the existing span, and does not lengthen the
  // sequence; its own delay moves its start from 0.25 to 0.75.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_FLOAT_EQ(values[1], 1.0f);
  Step(0.375f);  // 0.875: the inserted tween runs from where channel 1 stands
  // 0.875 is half way through 0.75 to 1, so the channel is midway between 1 and 2.
  EXPECT_FLOAT_EQ(values[1], 1.5f);
  Step(0.625f);  // 1.5: the interval has passed
  EXPECT_FLOAT_EQ(values[0], 1.0f);
  EXPECT_FLOAT_EQ(values[1], 2.0f);
  EXPECT_FLOAT_EQ(values[2], 0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(values[2], 0.5f);
}

TEST_F(Sequences, CallbacksFireAsTheTimePassesThemInOrder) {
  Sequence s = Sequence::Create();
  s.AppendCallback(Log("at 0"))
      .Append(Channel(0, 1.0f, 1.0f).OnStart(Log("tween start")).OnComplete(Log("tween complete")))
      .AppendCallback(Log("at 1"))
      .InsertCallback(0.5f, Log("at 0.5"))
      .OnStart(Log("start"))
      .OnComplete(Log("complete"));
  Step(0.25f);
  EXPECT_EQ(log, (Strings{"start", "at 0", "tween start"}));
  // One large step runs past the end at 1 s. The callbacks must still come in timeline order, with
  // "at 0.5" before the tween's completion although it was inserted last.
  Step(2.0f);
  EXPECT_EQ(log, (Strings{"start", "at 0", "tween start", "at 0.5", "tween complete", "at 1", "complete"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, OwnEaseMapsTheSequenceTimeFirst) {
  Sequence s = Sequence::Create();
  s.Append(Channel(0, 1.0f, 1.0f)).Append(Channel(1, 1.0f, 1.0f)).SetEase(Ease::InQuad);
  Step(1.0f);  // half of 2 s, eased InQuad: sequence time 0.5
  // InQuad of 0.5 is 0.25, and 0.25 of 2 s puts the sequence at 0.5 s, half way through the first
  // item.
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_FLOAT_EQ(values[1], 0.0f);
}

TEST_F(Sequences, ConsecutiveMovesOfOneValueChainAndRestartLoopsReplayThem) {
  // A breathing pulse: up, down, back, then a rest.
  Sequence s = Sequence::Create();
  s.Append(Channel(0, 1.05f, 0.25f)).Append(Channel(0, 0.9f, 0.25f)).Append(Channel(0, 0.0f, 0.25f));
  s.AppendInterval(0.25f).SetLoops(-1).OnStepComplete(Log("cycle"));
  Step(0.375f);
  // At 0.375 the second move is half done, between 1.05 and 0.9.
  EXPECT_NEAR(values[0], (1.05f + 0.9f) / 2, 1e-5f);
  Step(0.75f);  // 1.125: into the second cycle, which starts from the rest value
  EXPECT_EQ(log, Strings{"cycle"});
  // A cycle lasts 1 s, so 1.125 is 0.125 into the next one: half of the first move, starting from
  // 0 again.
  EXPECT_NEAR(values[0], 1.05f * 0.5f, 1e-5f);
}

TEST_F(Sequences, YoyoLoopsPlayTheSequenceBackwards) {
  Sequence s = Sequence::Create();
  s.Append(Channel(0, 1.0f, 1.0f)).Append(Channel(1, 1.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
  // Two passes of 2 s. Time 2.5 is 0.5 into the way back, so the sequence stands at 1.5.
  Step(2.5f);  // back half way through the second item
  EXPECT_FLOAT_EQ(values[0], 1.0f);
  EXPECT_FLOAT_EQ(values[1], 0.5f);
  // Time 3.5 corresponds to position 0.5, inside the first item.
  Step(1.0f);
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_FLOAT_EQ(values[1], 0.0f);
  Step(1.0f);
  EXPECT_FLOAT_EQ(values[0], 0.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, NestedTweensBelongToTheSequence) {
  Tween inner = Channel(0, 1.0f, 1.0f).OnKill(Log("inner kill"));
  Sequence s = Sequence::Create();
  s.Append(inner).OnKill(Log("sequence kill"));
  // The appended tween has left the top-level count; what remains is the sequence.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  inner.Pause().Kill();  // ignored: the sequence drives it
  Step(0.5f);
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_TRUE(inner.IsActive());
  s.Kill();
  EXPECT_FALSE(inner.IsActive());
  // The inner tween dies along with its sequence, but its own kill callback is not called.
  EXPECT_EQ(log, Strings{"sequence kill"});
}

TEST_F(Sequences, KillingTheSequenceFromANestedCallbackStopsItAtOnce) {
  Sequence s = Sequence::Create();
  Tween first = Channel(0, 1.0f, 0.5f);
  s.Append(first.OnComplete([&] { s.Kill(); }))
      .AppendCallback(Log("after"))
      .Append(Channel(1, 1.0f, 0.5f))
      .OnComplete(Log("complete"))
      .OnKill(Log("kill"));
  // Long enough to cover the whole sequence in one update, so the kill at 0.5 s has to stop the
  // items that were still due in the same step.
  Step(2.0f);
  EXPECT_EQ(log, Strings{"kill"});
  EXPECT_FLOAT_EQ(values[1], 0.0f);
  EXPECT_FALSE(first.IsActive());
}

TEST_F(Sequences, RewindReturnsEveryStartedItemToItsStart) {
  Sequence s = Sequence::Create();
  s.Append(Channel(0, 1.0f, 1.0f)).Append(Channel(0, 5.0f, 1.0f)).Append(Channel(1, 1.0f, 1.0f));
  s.SetAutoKill(false);
  Step(1.5f);
  // The second item runs from 1, where the first one ended, to 5, and is half done.
  EXPECT_FLOAT_EQ(values[0], 3.0f);
  s.Rewind();
  // Both started items write this channel. The result must be 0, the first item's start, and not
  // 1, the second's.
  EXPECT_FLOAT_EQ(values[0], 0.0f);
  EXPECT_FLOAT_EQ(values[1], 0.0f);
  EXPECT_FALSE(s.IsPlaying());
  // Completing works on the paused sequence and also applies the third item, which had not started
  // yet.
  s.Complete();
  EXPECT_FLOAT_EQ(values[0], 5.0f);
  EXPECT_FLOAT_EQ(values[1], 1.0f);
}

TEST_F(Sequences, KillByTargetLeavesTweensInsideSequences) {
  SceneObject* button = SceneObject::Create("button");
  Transform& t = button->GetTransform();
  Sequence pulse = Sequence::Create();
  pulse.Append(TransformTweens::Scale(t, 1.05f, 0.3f)).SetLoops(-1);
  Tween press = TransformTweens::Scale(t, 0.88f, 0.2f);
  // Two tweens animate this transform, but the one nested in the pulse is passed over, hence a
  // count of 1.
  EXPECT_EQ(tweens.Kill(t), 1);
  EXPECT_FALSE(press.IsActive());
  EXPECT_TRUE(pulse.IsActive());
}

TEST_F(Sequences, ADestroyedNestedTargetEndsTheSequenceSilently) {
  SceneObject* label = SceneObject::Create("label");
  Sequence s = Sequence::Create();
  s.Append(TransformTweens::Scale(label->GetTransform(), 1.0f, 0.3f)).AppendInterval(2.0f);
  s.OnComplete(Log("complete"));
  engine.RunFrames(5);
  Destroy(label);
  engine.RunFrames(200);
  EXPECT_FALSE(s.IsActive());
  // Losing the target ends the sequence without counting as completion, so the callback stays
  // silent.
  EXPECT_TRUE(log.empty());
}

TEST_F(Sequences, DelayedCallRunsOnceAfterItsDelay) {
  Tweens::DelayedCall(0.5f, Log("call"));
  Step(0.25f);
  EXPECT_TRUE(log.empty());
  // Three more steps after the due time show that the call is not repeated.
  Step(0.25f, 4);
  EXPECT_EQ(log, Strings{"call"});
}

TEST_F(Sequences, ItemsCannotBeAddedOnceTheSequenceRuns) {
  Sequence s = Sequence::Create();
  s.Append(Channel(0, 1.0f, 1.0f));
  Step(0.25f);
  Tween late = Channel(1, 1.0f, 1.0f);
  s.Append(late);
  // The append is refused: the duration stays at 1 and the late tween keeps running independently.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(values[1], 0.25f);  // still a tween of its own
}

}  // namespace
}  // namespace ml
