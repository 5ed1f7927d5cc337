/*
 * Checks the values tweens produce between their ends: rounding of integers, blending of vectors
 * and colours, the way rotations turn, and movement along paths. Most cases use linear ease, so a
 * step to a known fraction of the duration gives a value that can be worked out by hand. Rotations
 * are compared by wrapped angle or as whole rotations, because different Euler angles can describe
 * the same turn. Transform cases share one parentless box, for which local and world values are
 * the same.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/engine/tween/TweenFixture.h"

namespace ml {
namespace {

using test::TweenFixture;

// A new box for each test, starting at the origin without rotation, which the path and quaternion
// cases rely on.
class TweenValues : public TweenFixture {
 protected:
  SceneObject* object = SceneObject::Create("box");
  Transform& transform = object->GetTransform();
};

TEST_F(TweenValues, IntegersRoundHalfToEven) {
  // 0 -> 4 linear: at 1/8, 3/8, 5/8 and 7/8 the exact values are 0.5, 1.5, 2.5, 3.5.
  int value = 0;
  std::vector<int> seen;
  Tweens::To([&] { return value; }, [&](int v) { value = v; }, 4, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    seen.push_back(value);
  });
  // The first step is half as long as the next three, which puts those updates on the exact
  // halves; the last step reaches the end. Rounding halves upwards would give 1, 2, 3, 4, 4
  // instead.
  Step(0.125f);
  Step(0.25f, 3);
  Step(0.125f);
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 2, 4, 4}));
}

TEST_F(TweenValues, ValueTweensFeedAStandaloneNumber) {
  std::vector<int> shown;
  // There is no getter: the start is passed in and the callback receives each rounded number.
  Tweens::Value(0, 10, 1.0f, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
  Step(0.25f, 4);
  EXPECT_EQ(shown, (std::vector<int>{2, 5, 8, 10}));  // 2.5 -> 2, 7.5 -> 8
}

TEST_F(TweenValues, VectorsAndColoursInterpolatePerComponent) {
  Vec2 v2;
  Color c = Color::Clear();
  Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -4}, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color::White(), 1.0f).SetEase(Ease::Linear);
  // Halfway, each component has covered half its own distance, alpha included.
  Step(0.5f);
  EXPECT_EQ(v2, (Vec2{1, -2}));
  EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

struct RotationCase {
  const char* name;
  float startY;
  float endY;
  RotateMode mode;
  float halfwayY;  // local y angle at half time, in [0, 360)
};

// Joins the box fixture with the parameter interface, so each rotation case runs on its own
// object.
class TweenRotations : public TweenValues, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(TweenRotations, TakeTheWayTheirModeAsksFor) {
  const RotationCase c = GetParam();
  transform.SetLocalEulerAngles({0, c.startY, 0});
  TransformTweens::LocalRotate(transform, {0, c.endY, 0}, 1.0f, c.mode).SetEase(Ease::Linear);
  Step(0.5f);
  // DeltaAngle wraps the difference, so a result of 359.99 still counts as close to an expected 0.
  EXPECT_NEAR(Mathf::DeltaAngle(transform.LocalEulerAngles().y, c.halfwayY), 0.0f, 1e-2f) << c.name;
}

// Halfway angles follow from the signed turn. To -163 the short way is -163, half of it -81.5,
// which reads as 278.5. To 270 the short way is -90, giving -45 or 315, while FastBeyond360 covers
// the full 270 and gives 135. LocalAxisAdd treats its value as an amount to add: 30 + 90 / 2 = 75.
INSTANTIATE_TEST_SUITE_P(Modes, TweenRotations,
                         ::testing::Values(
                             // 350 -> 10 the short way passes 0, not 180.
                             RotationCase{"shortest wraps", 350.0f, 10.0f, RotateMode::Fast, 0.0f},
                             RotationCase{"shortest negative target", 0.0f, -163.0f, RotateMode::Fast, 278.5f},
                             // 0 -> 270 the long way is 270 degrees, the short way -90.
                             RotationCase{"shortest picks minus 90", 0.0f, 270.0f, RotateMode::Fast, 315.0f},
                             RotationCase{"beyond 360 keeps the long way", 0.0f, 270.0f, RotateMode::FastBeyond360,
                                          135.0f},
                             RotationCase{"local axis add", 30.0f, 90.0f, RotateMode::LocalAxisAdd, 75.0f}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in parameter
                           // names, so "shortest wraps" becomes "shortest_wraps". Names must also
                           // stay distinct after this replacement.
                           std::string n = info.param.name;
                           // The cast matters because isalnum is undefined for negative values
                           // other than EOF, and char may be signed.
                           for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(TweenValues, BeyondThreeSixtyTurnsTwiceFor720) {
  int laps = 0;
  float last = 0.0f;
  float turned = 0.0f;
  TransformTweens::LocalRotate(transform, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .OnUpdate([&] {
        const float y = transform.LocalEulerAngles().y;
        // Sums the wrapped change of each update, which is right only while an update turns less
        // than 180 degrees. Sixteen steps over 720 degrees make 45 each.
        turned += Mathf::DeltaAngle(last, y);
        last = y;
        // The small offset keeps a sum just short of 720 from being truncated to one lap.
        laps = static_cast<int>(turned / 360.0f + 0.01f);
      });
  Step(1.0f / 16.0f, 16);
  EXPECT_NEAR(turned, 720.0f, 0.1f);
  EXPECT_EQ(laps, 2);
}

TEST_F(TweenValues, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
  // Tilted 90 degrees about X, a local Y turn is a world Z turn.
  transform.SetLocalEulerAngles({90, 0, 0});
  const Quat start = transform.LocalRotation();
  TransformTweens::LocalRotate(transform, {0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd);
  Step(1.0f);
  // Multiplying the turn on the right applies it about the object's own tilted axes. The Euler
  // angles (90, 90, 0) describe a different rotation, which rules out simply adding the angles.
  EXPECT_TRUE(Quat::SameRotation(transform.LocalRotation(), start * Quat::Euler(0, 90, 0)));
  EXPECT_FALSE(Quat::SameRotation(transform.LocalRotation(), Quat::Euler(90, 90, 0)));
}

TEST_F(TweenValues, EndlessSpinRewoundLeavesTheStartRotationPaused) {
  transform.SetEulerAngles({0, 40, 0});
  Tween spin =
      TransformTweens::Rotate(transform, transform.EulerAngles() + Vec3{0, 360, 0}, 4.0f, RotateMode::FastBeyond360)
          .SetEase(Ease::Linear)
          .SetLoops(-1);
  // Rewound before its first update, the spin must still hold the start rotation and stay paused
  // through the frames that follow.
  spin.Rewind();
  engine.RunFrames(30);
  EXPECT_NEAR(transform.EulerAngles().y, 40.0f, 1e-3f);
  spin.Play();
  // One of four seconds is a quarter turn, so 40 + 90 = 130; the paused frames add nothing.
  Step(1.0f);
  EXPECT_NEAR(transform.EulerAngles().y, 130.0f, 1e-2f);
}

TEST_F(TweenValues, QuaternionTargetsSlerp) {
  const Quat end = Quat::Euler(0, 90, 0);
  TransformTweens::RotateQuaternion(transform, end, 1.0f).SetEase(Ease::Linear);
  // Half of the 90 degree arc about Y is 45 degrees.
  Step(0.5f);
  EXPECT_TRUE(Quat::SameRotation(transform.Rotation(), Quat::Euler(0, 45, 0)));
}

TEST_F(TweenValues, PathsMoveAtConstantSpeedFromTheCurrentPosition) {
  // Current (0,0,0) is prepended: segments of 1 and 3 metres, 4 in all.
  TransformTweens::Path(transform, {{1, 0, 0}, {1, 0, 3}}, 4.0f).SetEase(Ease::Linear);
  // Four metres in four seconds is one metre per second, so time reads as distance: 0.5 m is on
  // the first segment, 1.5 m is half a metre into the second, and 4 m is the end. Equal time per
  // segment would put the first check elsewhere.
  Step(0.5f);
  EXPECT_TRUE(test::Near(transform.Position(), {0.5f, 0, 0}));
  Step(1.0f);
  EXPECT_TRUE(test::Near(transform.Position(), {1, 0, 0.5f}));
  Step(2.5f);
  EXPECT_TRUE(test::Near(transform.Position(), {1, 0, 3}));
}

TEST_F(TweenValues, ClosedPathsReturnToTheStartAndSkipADuplicateFirstPoint) {
  // Starting on the first waypoint: a 2 x 2 square of 8 metres.
  TransformTweens::Path(transform, {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, 8.0f, true)
      .SetEase(Ease::Linear)
      .SetLoops(-1);
  // At one metre per second, 3 m is halfway up the second side, 7 m is halfway down the closing
  // side, and 8 m is the start again. Prepending the current position a second time would add a
  // segment of no length.
  Step(3.0f);
  EXPECT_TRUE(test::Near(transform.Position(), {2, 0, 1}));
  Step(4.0f);
  EXPECT_TRUE(test::Near(transform.Position(), {0, 0, 1}));
  Step(1.0f);
  EXPECT_TRUE(test::Near(transform.Position(), {0, 0, 0}));
}

TEST_F(TweenValues, SingleAxisMovesLeaveTheOtherAxes) {
  transform.SetPosition({1, 2, 3});
  TransformTweens::MoveY(transform, 4.0f, 1.0f).SetEase(Ease::Linear);
  // Both tweens run on the same transform at once, so each must write only its own axis. Halfway,
  // y goes from 2 to 3 and z from 3 to 4, while x keeps its 1.
  TransformTweens::LocalMoveZ(transform, 5.0f, 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_TRUE(test::Near(transform.Position(), {1, 3, 4}));
}

}  // namespace
}  // namespace ml
