#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/FastTrig.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace ml {
namespace {

using test::TweenFixture;

constexpr float FRAME = 1.0f / 60.0f;

// Two identical objects, one made quiet for a while and one left running:
// whatever the quiet one shows after waking, the other shows too.
class QuietTweens : public TweenFixture {
 protected:
  Transform& quiet = SceneObject::Create("quiet")->GetTransform();
  Transform& twin = SceneObject::Create("twin")->GetTransform();

  static Tween Spin(Transform& t) {
    return TransformTweens::LocalRotate(t, {0, 360, 0}, 2.5f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
  }
  static float Angle(const Quat& a, const Quat& b) { return Quat::Angle(a, b); }
};

TEST_F(QuietTweens, SpinSetAsideCostsNothingAndWakesWhereItWouldBe) {
  Spin(quiet);
  Spin(twin);
  Step(FRAME, 10);
  tweens.SetQuiet(quiet.Id(), true);
  const Quat parked = quiet.LocalRotation();
  Step(FRAME, 200);  // across more than one loop
  EXPECT_EQ(tweens.AdvancedLastUpdate(), 1u);
  EXPECT_EQ(tweens.SleepingCount(), 1u);
  EXPECT_EQ(tweens.ActiveCount(), 2u) << "a sleeping tween is still alive";
  EXPECT_EQ(quiet.LocalRotation(), parked);

  tweens.SetQuiet(quiet.Id(), false);
  EXPECT_LT(Angle(quiet.LocalRotation(), twin.LocalRotation()), 1e-3f);
  Step(FRAME, 7);
  EXPECT_LT(Angle(quiet.LocalRotation(), twin.LocalRotation()), 1e-3f);
  EXPECT_EQ(tweens.AdvancedLastUpdate(), 2u);
}

// The spin's own fast path against the rotation it stands for.
TEST_F(QuietTweens, SpinFollowsItsAngleOverLoops) {
  Spin(twin);
  for (int frame = 1; frame <= 400; frame += 37) {
    Step(FRAME, 37);
    const float seconds = std::fmod(static_cast<float>(frame + 36) * FRAME, 2.5f);
    EXPECT_LT(Angle(twin.LocalRotation(), Quat::Euler(0, 360.f * seconds / 2.5f, 0)), 0.05f) << "frame " << frame;
  }
}

// A spin that starts while its target is quiet rides the timer list to the
// end of its first cycle and is set aside there, by the walk, before its
// step: woken, it stands where its twin does (it lagged a frame behind).
TEST_F(QuietTweens, SpinStartedWhileQuietWakesWhereItWouldBe) {
  Tween quietSpin = Spin(quiet);
  tweens.SetQuiet(quiet.Id(), true);
  Tween twinSpin = Spin(twin);
  Step(FRAME, 200);
  EXPECT_EQ(tweens.SleepingCount(), 1u);
  tweens.SetQuiet(quiet.Id(), false);
  EXPECT_NEAR(quietSpin.Elapsed(), twinSpin.Elapsed(), 1e-5f);
  EXPECT_LT(Angle(quiet.LocalRotation(), twin.LocalRotation()), 1e-3f);
}

// Kills, rewinds and queries through the handle or the target reach a
// sleeping tween as if it had kept running.
TEST_F(QuietTweens, SleepingTweenAnswersItsHandleAndItsTarget) {
  Tween quietSpin = Spin(quiet);
  Tween twinSpin = Spin(twin);
  Step(FRAME, 5);
  tweens.SetQuiet(quiet.Id(), true);
  Step(FRAME, 50);
  EXPECT_NEAR(quietSpin.Elapsed(), twinSpin.Elapsed(), 1e-4f);

  quietSpin.Rewind();
  EXPECT_EQ(quiet.LocalRotation(), Quat::Identity());
  Step(FRAME, 10);
  EXPECT_EQ(quiet.LocalRotation(), Quat::Identity()) << "rewound tweens stay paused";

  tweens.SetQuiet(quiet.Id(), true);
  quietSpin.Play();
  tweens.SetQuiet(quiet.Id(), true);
  EXPECT_EQ(tweens.SleepingCount(), 1u);
  EXPECT_EQ(Tweens::KillTweensOf(quiet), 1);
  EXPECT_FALSE(quietSpin.IsActive());
  EXPECT_EQ(tweens.SleepingCount(), 0u);
}

TEST_F(QuietTweens, SleeperOfADestroyedTargetDiesSilently) {
  bool killed = false;
  Tween spin = Spin(quiet).OnKill([&] { killed = true; });
  Step(FRAME, 2);
  tweens.SetQuiet(quiet.Id(), true);
  World::Current().DestroyImmediate(&quiet.GetSceneObject());
  Step(FRAME, 10);
  EXPECT_EQ(tweens.SleepingCount(), 0u);
  EXPECT_FALSE(spin.IsActive());
  EXPECT_FALSE(killed) << "a tween whose target is gone is killed without callbacks";
}

// A finite tween of a quiet target keeps its time and its callbacks but
// writes only when it completes; waking writes where it stands.
TEST_F(QuietTweens, FiniteTweenIsMutedNotStopped) {
  Tween moving = TransformTweens::LocalMove(quiet, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Log("done"));
  Step(FRAME, 6);
  tweens.SetQuiet(quiet.Id(), true);
  const Vec3 parked = quiet.LocalPosition();
  Step(0.25f, 2);
  EXPECT_EQ(quiet.LocalPosition(), parked);
  tweens.SetQuiet(quiet.Id(), false);
  EXPECT_NEAR(quiet.LocalPosition().x, 4.0f * (6 * FRAME + 0.5f), 1e-4f);

  tweens.SetQuiet(quiet.Id(), true);
  Step(0.25f, 2);
  EXPECT_EQ(log, std::vector<std::string>{"done"}) << "completion comes on time";
  EXPECT_EQ(quiet.LocalPosition(), Vec3(4, 0, 0)) << "the end value is written";
  EXPECT_FALSE(moving.IsActive());

  // A tween started while its target is quiet is muted from its start.
  TransformTweens::LocalMove(quiet, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_EQ(quiet.LocalPosition(), Vec3(4, 0, 0));
  tweens.SetQuiet(quiet.Id(), false);
  EXPECT_NEAR(quiet.LocalPosition().x, 2.0f, 1e-4f);
}

// A muted tween with nothing to call (a far light's sway) is carried by the
// timer list: it keeps the very float steps of a running twin, so both end on
// the same update, and a query in between sees the same time.
TEST_F(QuietTweens, MutedTweenOnATimerEndsWithItsTwin) {
  auto sway = [](Transform& t) {
    return TransformTweens::LocalRotate(t, {12, 0, -7}, 3.0f, RotateMode::Fast).SetEase(Ease::InOutQuad);
  };
  Tween quietSway = sway(quiet);
  Tween twinSway = sway(twin);
  Step(FRAME, 3);
  tweens.SetQuiet(quiet.Id(), true);
  Step(FRAME, 2);
  EXPECT_EQ(tweens.TimedCount(), 1u);
  EXPECT_EQ(tweens.AdvancedLastUpdate(), 1u) << "the timer costs no update of its own";
  Step(FRAME, 70);
  EXPECT_EQ(quietSway.Elapsed(), twinSway.Elapsed()) << "touched, it leaves the timer at the twin's time";
  EXPECT_EQ(tweens.TimedCount(), 0u);
  Step(FRAME, 1);
  EXPECT_EQ(tweens.TimedCount(), 1u) << "back on the timer after its next update";
  for (int frame = 0; frame < 200 && twinSway.IsActive(); ++frame) {
    EXPECT_TRUE(quietSway.IsActive()) << "frame " << frame;
    Step(frame % 3 == 0 ? FRAME : 1.0f / 47.0f);
  }
  EXPECT_FALSE(twinSway.IsActive());
  EXPECT_FALSE(quietSway.IsActive()) << "both end on the same update";
  EXPECT_EQ(quiet.LocalRotation(), twin.LocalRotation()) << "the end value is written";
  EXPECT_EQ(tweens.TimedCount(), 0u);

  // Killed by target while on the timer; a destroyed target ends it silently.
  sway(quiet);
  sway(quiet).OnKill(Log("killed"));
  Step(FRAME, 2);
  EXPECT_EQ(tweens.TimedCount(), 1u) << "one that calls back stays in the usual update";
  EXPECT_EQ(Tweens::KillTweensOf(quiet), 2);
  EXPECT_EQ(tweens.TimedCount(), 0u);
  sway(quiet);
  Step(FRAME, 2);
  World::Current().DestroyImmediate(&quiet.GetSceneObject());
  Step(FRAME, 1);
  EXPECT_EQ(tweens.TimedCount(), 0u);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Tweens that call back each step, or sequences, are what the rules may
// time: a quiet target leaves them running as usual.
TEST_F(QuietTweens, TweensThatCallBackKeepRunning) {
  int updates = 0;
  Spin(quiet).OnUpdate([&] { ++updates; });
  Step(FRAME, 2);
  tweens.SetQuiet(quiet.Id(), true);
  const Quat before = quiet.LocalRotation();
  Step(FRAME, 3);
  EXPECT_EQ(updates, 5);
  EXPECT_NE(quiet.LocalRotation(), before);
  EXPECT_EQ(tweens.SleepingCount(), 0u);
}

TEST(FastSinCos, MatchesTheLibraryOverManyTurns) {
  for (float x = -40.f; x <= 40.f; x += 0.0137f) {
    const SinCos sc = FastSinCos(x);
    ASSERT_NEAR(sc.sin, std::sin(x), 3e-7f) << x;
    ASSERT_NEAR(sc.cos, std::cos(x), 3e-7f) << x;
  }
  EXPECT_TRUE(std::isnan(FastSinCos(INFINITY).sin));
}

}  // namespace
}  // namespace ml
