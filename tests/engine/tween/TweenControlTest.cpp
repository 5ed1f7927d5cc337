/*
 * Tests how a running tween is controlled through its handle: rewind, restart, pause, goto, kill,
 * and changes to its ease or callbacks. The tests create linear tweens on a float, advance them
 * with Step and check the value, the handle's state and the order of logged callbacks. Several
 * tests change tweens from inside callbacks, where the timing of the effect within the update loop
 * matters. Handles may outlive their tween, and calls on such a handle have no effect.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace ml {
namespace {

using test::TweenFixture;
using Strings = std::vector<std::string>;

class TweenControl : public TweenFixture {
 protected:
  Tween Linear(float end, float duration) {
    // Linear easing keeps the expected values simple: progress equals elapsed time divided by
    // duration. The closures refer to the fixture's own float.
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
  float value = 0.0f;
};

TEST_F(TweenControl, RewindWithDelayPausesAtTheStartAndRunsTheDelayAgain) {
  Tween t = Linear(1.0f, 1.0f).SetDelay(0.5f).OnStart(Log("start"));
  Step(1.0f);
  // Half of the 1 s step is used up by the delay, leaving 0.5 s of progress.
  EXPECT_FLOAT_EQ(value, 0.5f);
  t.Rewind();
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FALSE(t.IsPlaying());
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.0f);  // paused
  t.Play();
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.0f);  // delay again
  Step(0.5f);
  // Since Play 0.75 s have passed, 0.5 of them as delay.
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_EQ(log, Strings{"start"});  // once in the tween's life
}

TEST_F(TweenControl, RewindWithoutDelaySkipsTheDelayOnTheNextPlay) {
  Tween t = Linear(1.0f, 1.0f).SetDelay(0.5f);
  Step(1.0f);
  // Passing false leaves the delay out, so the next 0.25 s count as progress straight away.
  t.Rewind(false);
  t.Play();
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenControl, RewindBeforeTheFirstUpdateStartsTheTweenAndLeavesItPaused) {
  value = 4.0f;
  Tween t = Linear(8.0f, 1.0f).OnStart(Log("start"));
  // Rewinding an unstarted tween captures 4 as its start value, but the start callback is held
  // back until it really plays.
  t.Rewind();
  value = 100.0f;  // the start value was captured by the rewind
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 100.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(log.empty());
  t.Play();
  Step(0.5f);
  // Half way from the captured 4 to 8; the 100 written in between plays no part.
  EXPECT_FLOAT_EQ(value, 6.0f);
  EXPECT_EQ(log, Strings{"start"});
}

TEST_F(TweenControl, RestartReplaysFromTheCapturedStart) {
  // Without auto-kill off, the tween would be gone after completing and Restart would have nothing
  // to act on.
  Tween t = Linear(1.0f, 1.0f).SetAutoKill(false).OnStart(Log("start")).OnComplete(Log("complete"));
  Step(1.0f);
  t.Restart();
  EXPECT_FLOAT_EQ(value, 0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  Step(0.5f);
  EXPECT_EQ(log, (Strings{"start", "complete", "complete"}));
}

TEST_F(TweenControl, KillWithCompleteJumpsToTheEndFiringUpdateAndCompleteButNotStart) {
  Tween t = Linear(5.0f, 1.0f)
                .OnStart(Log("start"))
                .OnUpdate(Log("update"))
                .OnStepComplete(Log("step"))
                .OnComplete(Log("complete"))
                .OnKill(Log("kill"));
  // Called before any update, so neither the start nor the step callback appears in the log,
  // although the value reaches its end.
  t.Kill(true);
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_EQ(log, (Strings{"update", "complete", "kill"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControl, KillWithCompleteOnAnEndlessTweenJustKillsIt) {
  Tween t = Linear(5.0f, 1.0f).SetLoops(-1).OnComplete(Log("complete")).OnKill(Log("kill"));
  Step(0.5f);
  t.Kill(true);
  // With endless loops there is no end to jump to, so the value stays where the last step left it.
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(log, Strings{"kill"});
}

TEST_F(TweenControl, AKillInsideTheUpdateLoopTakesEffectAtItsEnd) {
  Tween second;
  // The lambda captures the handle by reference, so it sees the tween assigned to it further down.
  // This tween was created first and is updated first, which lets it kill the second before that
  // one has moved.
  Linear(1.0f, 1.0f).OnUpdate([&] {
    second.Kill();
    log.push_back(second.IsActive() ? "second alive" : "second dead");
  });
  float other = 0.0f;
  second = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).OnKill(Log("second killed"));
  Step(0.5f);
  // Dead at once (not updated any more), its kill callback at the end of the loop.
  EXPECT_EQ(log, (Strings{"second dead", "second killed"}));
  EXPECT_FLOAT_EQ(other, 0.0f);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenControl, UpdateCallbacksAndCustomEasesCanBeSwappedAndDropped) {
  Tween t = Linear(1.0f, 1.0f);
  t.OnUpdate([&] {
    log.push_back("first");
    t.OnUpdate(Log("second"));
  });
  // Two updates: the first logs "first" and replaces the callback while it is running, the second
  // calls the replacement.
  Step(0.1f, 2);
  t.OnUpdate(nullptr);
  Step(0.1f);
  EXPECT_EQ(log, (Strings{"first", "second"}));

  t.SetEase([](float) { return 0.5f; });
  Step(0.1f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  // A named ease drops the custom one.
  t.SetEase(Ease::Linear);
  Step(0.1f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  t.SetEase(EaseFunction{});
  Step(0.1f);
  // Six steps of 0.1 have passed. Swapping eases leaves the elapsed time alone, and an empty
  // function falls back to the named ease.
  EXPECT_FLOAT_EQ(value, 0.6f);
}

TEST_F(TweenControl, TweensCreatedByCallbacksWaitForTheNextUpdate) {
  float other = 0.0f;
  Linear(1.0f, 0.5f).OnComplete([&] {
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  });
  Step(0.5f);
  // The new tween is created during this update but gets no time from it; its first progress comes
  // with the next step.
  EXPECT_FLOAT_EQ(other, 0.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(other, 0.25f);
}

TEST_F(TweenControl, AHandleOfADeadTweenIsSafeAndInert) {
  Tween t = Linear(1.0f, 0.25f);
  Step(0.25f);
  ASSERT_FALSE(t.IsActive());
  // The slot is reused by a new tween; the old handle must not reach it.
  Tween fresh = Linear(1.0f, 1.0f);
  // Chained calls on the dead handle must neither change nor kill the new tween, nor log anything.
  t.SetLoops(5).OnComplete(Log("old")).Kill();
  t.Complete();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(t.Elapsed(), 0.0f);
  // A handle that was never attached to a tween behaves the same way.
  Tween empty;
  empty.Play().Rewind().Kill(true);
  EXPECT_FALSE(empty.IsActive());
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenControl, PauseTogglePauseAndGoto) {
  Tween t = Linear(1.0f, 1.0f);
  Step(0.25f);
  t.TogglePause();
  Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  // Moves the value at once but leaves the tween paused; the toggle below resumes from 0.75.
  t.Goto(0.75f);
  EXPECT_FLOAT_EQ(value, 0.75f);
  EXPECT_FALSE(t.IsPlaying());
  t.TogglePause();
  Step(0.125f);
  EXPECT_FLOAT_EQ(value, 0.875f);
}

TEST_F(TweenControl, FromPlaysFromTheGivenValueBackToTheCurrentOneAppliedAtOnce) {
  value = 1.0f;
  // From swaps the ends, so the tween runs from 2 to the current 1, and 2 is written before any
  // update.
  Linear(2.0f, 1.0f).From();
  EXPECT_FLOAT_EQ(value, 2.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 1.5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 1.0f);

  value = 1.0f;
  Linear(3.0f, 1.0f).From(true);  // from 1 + 3
  EXPECT_FLOAT_EQ(value, 4.0f);
}

TEST_F(TweenControl, RelativeEndIsAnOffsetFromTheStart) {
  value = 2.0f;
  Linear(3.0f, 1.0f).SetRelative();
  Step(1.0f);
  // The given 3 is added to the start value 2.
  EXPECT_FLOAT_EQ(value, 5.0f);
}

}  // namespace
}  // namespace ml
