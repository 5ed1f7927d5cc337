/*
 * Pins down when a tween starts, how delays, loops and zero durations use up time, and in which
 * order callbacks fire. The cases drive one float through Linear or a similar tween, so the
 * expected value follows directly from elapsed time. Step passes the same delta as scaled and
 * unscaled time, so the time scale case has to run whole engine frames instead. Many step lengths
 * are binary fractions, which makes their sums land exactly on cycle and delay ends.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace ml {
namespace {

using test::TweenFixture;
using Strings = std::vector<std::string>;

// The tweened float lives in the fixture, so the lambdas that capture this stay valid while the
// fixture does.
class TweenTiming : public TweenFixture {
 protected:
  // With linear ease the value is start + (end - start) * elapsed / duration, where start is
  // whatever value holds when the tween starts.
  Tween Linear(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
  float value = 0.0f;
};

TEST_F(TweenTiming, NothingHappensBeforeTheFirstUpdateThenTheWholeDeltaCounts) {
  Tween t = Linear(1.0f, 1.0f).OnStart(Log("start"));
  value = 0.5f;  // read as the start value at the first update, not at creation
  EXPECT_TRUE(log.empty());
  Step(0.25f);
  EXPECT_EQ(log, Strings{"start"});
  EXPECT_FLOAT_EQ(value, 0.5f + 0.5f * 0.25f);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
  // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, while a linear tween would give 0.5.
  Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTiming, DelayReturnsEarlyThenCarriesTheLeftoverIntoTheTween) {
  // Logging the value inside OnStart shows that the callback runs before the tween's first write:
  // it still sees 0.2, although the same update goes on to write 0.3.
  Linear(1.0f, 1.0f).SetDelay(0.5f).OnStart([this] { log.push_back("start at " + std::to_string(value)); });
  Step(0.25f);
  value = 0.2f;  // changed during the delay: the start is captured when the delay runs out
  Step(0.125f);
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(value, 0.2f);
  Step(0.25f);  // 0.125 past the delay
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "start at " + std::to_string(0.2f));
  EXPECT_FLOAT_EQ(value, 0.2f + 0.8f * 0.125f);
}

TEST_F(TweenTiming, ZeroDurationJumpsToTheEndWithCallbacksInOrderThenDies) {
  Tween t = Linear(3.0f, 0.0f)
                .OnStart(Log("start"))
                .OnUpdate(Log("update"))
                .OnStepComplete(Log("step"))
                .OnComplete(Log("complete"))
                .OnKill(Log("kill"));
  // Even an update of no time finishes a tween of no length, and the whole callback chain runs
  // within it.
  Step(0.0f);
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_EQ(log, (Strings{"start", "update", "step", "complete", "kill"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, ZeroDurationAfterADelayWaitsForTheDelay) {
  Linear(3.0f, 0.0f).SetDelay(0.5f).OnComplete(Log("complete"));
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.0f);
  // The two steps meet the delay exactly with nothing left over, and that is enough to complete.
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_EQ(log, Strings{"complete"});
}

struct LoopCase {
  LoopType type;
  int loops;
  float at;        // seconds of a 1 s tween from 0 to 10
  float expected;  // value at that time
};

class TweenLoops : public TweenTiming, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlaceTheValueByCycle) {
  const LoopCase c = GetParam();
  // Auto-kill is off so that cases running past their last cycle leave a tween that is complete
  // but still alive.
  Linear(10.0f, 1.0f).SetLoops(c.loops, c.type).SetAutoKill(false);
  Step(c.at);
  EXPECT_NEAR(value, c.expected, 1e-4f);
}

// Finite loops clamp at their end: three Incremental cycles stop at 30 however long the step. At
// 1.5 s the second Incremental cycle adds 5 to the 10 already gained. Yoyo at 101.25 s is in cycle
// 101 counted from 0, an odd one, so it runs backwards and gives 10 * (1 - 0.25) = 7.5.
INSTANTIATE_TEST_SUITE_P(Cycles, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 1.25f, 2.5f},
                                           LoopCase{LoopType::Restart, 3, 5.0f, 10.0f},
                                           LoopCase{LoopType::Yoyo, 3, 1.25f, 7.5f},  // mirrored: 1 - 0.25
                                           LoopCase{LoopType::Yoyo, 2, 5.0f, 0.0f},   // ends back at the start
                                           LoopCase{LoopType::Yoyo, 3, 2.5f, 5.0f},
                                           LoopCase{LoopType::Incremental, 3, 1.5f, 15.0f},
                                           LoopCase{LoopType::Incremental, 3, 9.0f, 30.0f},
                                           LoopCase{LoopType::Restart, 0, 0.5f, 5.0f},     // 0 counts as one loop
                                           LoopCase{LoopType::Yoyo, -5, 101.25f, 7.5f}));  // below -1 is endless

TEST_F(TweenTiming, YoyoWayBackIsTheExactReverseWithTheSameEase) {
  float forward = 0.0f;
  Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
      .SetEase(Ease::InCubic)
      .SetLoops(2, LoopType::Yoyo);
  Step(0.25f);
  forward = value;
  // Time is mirrored before easing: at 1.75 s the way back stands at 0.25, which gives 0.25 cubed
  // again. Mirroring the eased value instead would give 1 - 0.75 cubed, about 0.58.
  Step(1.5f);  // 0.25 s before the end of the way back
  EXPECT_FLOAT_EQ(value, forward);
  EXPECT_FLOAT_EQ(forward, 0.25f * 0.25f * 0.25f);
}

TEST_F(TweenTiming, EndlessLoopsFireStepCompleteEachCycleAndNeverComplete) {
  Tween t = Linear(1.0f, 0.5f).SetLoops(-1).OnStepComplete(Log("step")).OnComplete(Log("complete"));
  Step(0.25f, 9);  // 2.25 s: four whole cycles
  EXPECT_EQ(log, Strings(4, "step"));
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(t.CompletedLoops(), 4);
  EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
}

TEST_F(TweenTiming, ABigStepCompletesEveryCycleItPasses) {
  Tween t = Linear(1.0f, 0.5f).SetLoops(3).OnStepComplete(Log("step")).OnComplete(Log("complete"));
  // One step covers more than the 1.5 s of all three cycles. Each cycle still reports once,
  // completion comes last, and the excess time adds nothing.
  Step(5.0f);
  EXPECT_EQ(log, (Strings{"step", "step", "step", "complete"}));
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTiming, CompletionAutoKillsUnlessTurnedOff) {
  Tween killed = Linear(1.0f, 0.5f);
  Tween kept = Linear(1.0f, 0.5f).SetAutoKill(false);
  // Both tweens complete here. The kept handle stays active and reports completion, but no longer
  // counts as playing.
  Step(0.5f);
  EXPECT_FALSE(killed.IsActive());
  EXPECT_TRUE(kept.IsActive());
  EXPECT_TRUE(kept.IsComplete());
  EXPECT_FALSE(kept.IsPlaying());
}

TEST_F(TweenTiming, FramesUseScaledTimeUnlessTheTweenAsksForUnscaled) {
  float unscaled = 0.0f;
  Linear(1.0f, 1.0f);
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  Time::SetTimeScale(0.5f);
  engine.RunFrames(30);  // half a second of real time
  // The time scale is static state, so it is put back before anything else can run under it.
  Time::SetTimeScale(1.0f);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace ml
