/*
 * Pins down the arithmetic and geometry of Vec2, Vec3 and Vec4 with small cases that can be worked
 * by hand. The first test settles what == accepts, and later tests lean on it: EXPECT_EQ between
 * vectors calls that operator, so it passes within the same small tolerance and is not a bitwise
 * check. The last test instead steps a motion through time and checks it as it goes.
 */
#include "tests/engine/math/MathTestUtil.h"

namespace ml {
namespace {

using test::Near;

// An offset of 9e-6 gives a squared distance of about 8e-11 and counts as equal; 2e-5 gives 4e-10
// and does not. The bound has to lie between the two.
TEST(Vec, EqualityUsesSquaredDistanceTolerance) {
  const Vec3 a{1, 2, 3};
  EXPECT_TRUE(a == (Vec3{1, 2, 3.000009f}));
  EXPECT_FALSE(a == (Vec3{1, 2, 3.00002f}));
  EXPECT_TRUE(a != (Vec3{1, 2, 3.00002f}));
  EXPECT_TRUE((Vec2{1, 2}) == (Vec2{1.000009f, 2}));
  EXPECT_FALSE((Vec4{1, 2, 3, 4}) == (Vec4{1, 2, 3, 4.00002f}));
}

TEST(Vec, IndexingReadsAndWritesEveryComponent) {
  Vec4 v{1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i], static_cast<float>(i + 1));
    v[i] = -v[i];
  }
  EXPECT_EQ(v, (Vec4{-1, -2, -3, -4}));
  Vec3 u{1, 2, 3};
  u[2] = 9;
  EXPECT_EQ(u.z, 9);
  Vec2 w{1, 2};
  w[1] = 7;
  EXPECT_EQ(w.y, 7);
}

TEST(Vec, ArithmeticAndConversions) {
  Vec3 v{1, 2, 3};
  // Worked through, v goes (2, 3, 4), (4, 6, 8), (3, 5, 7) and ends at (1.5, 2.5, 3.5).
  v += Vec3::One();
  v *= 2.0f;
  v -= Vec3{1, 1, 1};
  v /= 2.0f;
  EXPECT_EQ(v, (Vec3{1.5f, 2.5f, 3.5f}));
  EXPECT_EQ(-v, (Vec3{-1.5f, -2.5f, -3.5f}));
  EXPECT_EQ(2.0f * Vec2(1, 2), Vec2(2, 4));
  EXPECT_EQ(Vec3::Scale({1, 2, 3}, {4, 5, 6}), (Vec3{4, 10, 18}));
  EXPECT_EQ(Vec3::Min({1, 5, 3}, {4, 2, 6}), (Vec3{1, 2, 3}));
  EXPECT_EQ(Vec3::Max({1, 5, 3}, {4, 2, 6}), (Vec3{4, 5, 6}));

  EXPECT_EQ(Vec3(Vec2{1, 2}), (Vec3{1, 2, 0}));
  EXPECT_EQ(Vec3(Vec2{1, 2}, 5), (Vec3{1, 2, 5}));
  EXPECT_EQ((Vec3{1, 2, 3}).XY(), (Vec2{1, 2}));
  EXPECT_EQ(Vec4(Vec3{1, 2, 3}, 1), (Vec4{1, 2, 3, 1}));
  EXPECT_EQ((Vec4{1, 2, 3, 4}).XYZ(), (Vec3{1, 2, 3}));
}

// The three cyclic orders each give the remaining positive axis; swapping the operands, as in the
// last line, flips the sign.
TEST(Vec, CrossFollowsLeftHandedAxes) {
  EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
  EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
  EXPECT_EQ(Vec3::Cross(Vec3::Forward(), Vec3::Right()), Vec3::Up());
  EXPECT_EQ(Vec3::Cross(Vec3::Up(), Vec3::Right()), Vec3::Back());
}

TEST(Vec, NormalizedDropsTinyVectors) {
  // Dividing by a length of 1e-6 would blow noise up into a full unit vector, so the result has to
  // be zero instead.
  EXPECT_EQ((Vec3{1e-6f, 0, 0}).Normalized(), Vec3::Zero());
  EXPECT_EQ((Vec2{0, 1e-6f}).Normalized(), Vec2::Zero());
  EXPECT_EQ((Vec4{0, 0, 0, 1e-6f}).Normalized(), Vec4::Zero());
  Vec3 v{3, 0, 4};
  v.Normalize();
  EXPECT_EQ(v, (Vec3{0.6f, 0, 0.8f}));
  EXPECT_FLOAT_EQ((Vec4{1, 1, 1, 1}).Normalized().Magnitude(), 1.0f);
}

TEST(Vec, AnglesAreDegreesAndRobust) {
  EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Right()), 90, 1e-4f);
  EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Back()), 180, 1e-4f);
  EXPECT_EQ(Vec3::Angle(Vec3::Zero(), Vec3::Forward()), 0);
  // Rounding can push the cosine past 1; that must not produce NaN.
  const Vec3 v{0.1f, 0.7f, 0.3f};
  // The margin is wide because acos is steep near 1: a cosine only 6e-8 too small already reads as
  // about 0.02 degrees.
  EXPECT_NEAR(Vec3::Angle(v, v * 3.0f), 0, 0.05f);

  // The sign is positive when the cross product of the first two vectors points along the third,
  // so turning the axis from Up to Down turns -90 into 90.
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 90, 1e-4f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90, 1e-4f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Down()), 90, 1e-4f);

  EXPECT_NEAR(Vec2::Angle(Vec2::Right(), Vec2{-1, 1}), 135, 1e-4f);
  // In 2D, counterclockwise is positive, and Perpendicular turns the same way.
  EXPECT_NEAR(Vec2::SignedAngle(Vec2::Right(), Vec2::Up()), 90, 1e-4f);
  EXPECT_NEAR(Vec2::SignedAngle(Vec2::Up(), Vec2::Right()), -90, 1e-4f);
  EXPECT_EQ(Vec2::Perpendicular(Vec2::Right()), Vec2::Up());
}

TEST(Vec, ProjectionAndReflection) {
  const Vec3 v{3, 4, 5};
  // The dot product 8 over the squared length 4 gives 2, and twice (0, 2, 0) is (0, 4, 0).
  EXPECT_EQ(Vec3::Project(v, Vec3{0, 2, 0}), (Vec3{0, 4, 0})) << "normal need not be unit length";
  EXPECT_EQ(Vec3::ProjectOnPlane(v, Vec3{0, 2, 0}), (Vec3{3, 0, 5}));
  // With a zero normal the projection is zero and the plane part is the whole vector, so the two
  // still add up to v.
  EXPECT_EQ(Vec3::Project(v, Vec3::Zero()), Vec3::Zero());
  EXPECT_EQ(Vec3::ProjectOnPlane(v, Vec3::Zero()), v);
  EXPECT_EQ(Vec3::Reflect(Vec3{1, -1, 0}, Vec3::Up()), (Vec3{1, 1, 0}));
  EXPECT_EQ(Vec2::Reflect(Vec2{1, -1}, Vec2::Up()), (Vec2{1, 1}));
  EXPECT_EQ(Vec4::Project(Vec4{1, 2, 3, 4}, Vec4{0, 0, 0, 3}), (Vec4{0, 0, 0, 4}));
}

TEST(Vec, MoveTowardsAndClampMagnitude) {
  EXPECT_EQ(Vec3::MoveTowards(Vec3::Zero(), Vec3{0, 0, 10}, 3), (Vec3{0, 0, 3}));
  EXPECT_EQ(Vec3::MoveTowards(Vec3::Zero(), Vec3{0, 0, 1}, 3), (Vec3{0, 0, 1}));
  // Start and target coincide here, so a direction found by dividing by the distance would be 0 /
  // 0.
  EXPECT_EQ(Vec3::MoveTowards(Vec3::One(), Vec3::One(), 3), Vec3::One());
  EXPECT_EQ(Vec2::MoveTowards(Vec2::Zero(), Vec2{6, 8}, 5), (Vec2{3, 4}));
  EXPECT_EQ(Vec4::MoveTowards(Vec4::Zero(), Vec4{0, 0, 0, 8}, 5), (Vec4{0, 0, 0, 5}));

  EXPECT_EQ(Vec3::ClampMagnitude(Vec3{0, 6, 8}, 5), (Vec3{0, 3, 4}));
  EXPECT_EQ(Vec3::ClampMagnitude(Vec3{0, 3, 4}, 10), (Vec3{0, 3, 4}));
  EXPECT_EQ(Vec2::ClampMagnitude(Vec2{6, 8}, 5), (Vec2{3, 4}));

  EXPECT_EQ(Vec3::Lerp(Vec3::Zero(), Vec3::One(), 2), Vec3::One());
  EXPECT_EQ(Vec3::LerpUnclamped(Vec3::Zero(), Vec3::One(), 2), (Vec3{2, 2, 2}));
  EXPECT_FLOAT_EQ(Vec3::Distance({1, 1, 1}, {1, 4, 5}), 5);
}

TEST(Vec, SmoothDampReachesTargetWithoutOvershoot) {
  const Vec3 target{4, -2, 7};
  Vec3 pos{-3, 5, 0};
  Vec3 vel = Vec3::Zero();
  // The direction is fixed at the start, so a negative dot product later means that pos has gone
  // past the target.
  const Vec3 dir = (target - pos).Normalized();
  const float dt = 1.0f / 30.0f;
  for (int i = 0; i < 300; ++i) {
    const Vec3 next = Vec3::SmoothDamp(pos, target, vel, 0.25f, 8.0f, dt);
    // One step may cover at most 8 / 30, about 0.267 units; the extra 1% leaves room for rounding.
    ASSERT_LE((next - pos).Magnitude(), 8.0f * dt * 1.01f) << "max speed exceeded at step " << i;
    pos = next;
    ASSERT_GE(Vec3::Dot(target - pos, dir), -1e-5f) << "overshoot at step " << i;
  }
  EXPECT_TRUE(Near(pos, target, 1e-3f));

  Vec2 p2{0, 0};
  Vec2 v2{};
  for (int i = 0; i < 300; ++i) {
    // An infinite speed limit must not turn into NaN in the clamping; a NaN distance would fail
    // the comparison below.
    p2 = Vec2::SmoothDamp(p2, Vec2{3, 4}, v2, 0.2f, Mathf::POSITIVE_INFINITY, dt);
  }
  EXPECT_LT(Vec2::Distance(p2, Vec2{3, 4}), 1e-3f);
}

}  // namespace
}  // namespace ml
