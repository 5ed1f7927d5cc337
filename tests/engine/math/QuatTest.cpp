/*
 * Tests Quat as rotation algebra: axis and order conventions, conversion to and from Euler angles
 * and angle-axis, building from directions, interpolation, inverse and equality. Since q and -q
 * turn a vector the same way, results are often compared with SameRot, or by rotating a vector and
 * using Near. Two tests are stricter and compare bits, holding Euler and Normalized to plain
 * reference versions written here. Random inputs come from generators with fixed seeds.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/math/PortableMath.h"
#include "tests/engine/math/MathTestUtil.h"

namespace ml {
namespace {

using test::Near;
using test::SameRot;

// Braces evaluate left to right, so the four draws go to x, y, z and w in that order. The result
// is not spread evenly over all rotations.
Quat RandomRotation(std::mt19937& rng) {
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  return Quat{d(rng), d(rng), d(rng), d(rng)}.Normalized();
}

TEST(Quat, AxisConventions) {
  struct Case {
    Quat q;
    Vec3 in;
    Vec3 out;
  };
  // Positive yaw swings forward to the right, positive pitch tips it down, and positive roll lifts
  // the right axis up. Expected values in later tests rest on these signs.
  const Case cases[] = {
      {Quat::AngleAxis(90, Vec3::Up()), Vec3::Forward(), Vec3::Right()},
      {Quat::Euler(0, 90, 0), Vec3::Forward(), Vec3::Right()},
      {Quat::Euler(90, 0, 0), Vec3::Forward(), Vec3::Down()},
      {Quat::Euler(0, 0, 90), Vec3::Right(), Vec3::Up()},
      {Quat::Euler(0, -90, 0), Vec3::Forward(), Vec3::Left()},
      {Quat::Euler(Vec3{0, 180, 0}), Vec3::Right(), Vec3::Left()},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(c.q * c.in, c.out)) << testing::PrintToString(c.q);
  }
}

TEST(Quat, EulerAppliesZThenXThenY) {
  const Vec3 angles[] = {{30, 40, 50}, {-70, 10, 120}, {89, 200, -45}, {0, 0, 0}};
  // No component is zero and no two share a magnitude, so a swapped or mirrored axis moves the
  // result visibly.
  const Vec3 probe = Vec3{0.3f, -0.5f, 0.8f};
  for (const Vec3 a : angles) {
    const Quat qx = Quat::AngleAxis(a.x, Vec3::Right());
    const Quat qy = Quat::AngleAxis(a.y, Vec3::Up());
    const Quat qz = Quat::AngleAxis(a.z, Vec3::Forward());
    const Quat e = Quat::Euler(a);
    // Products act from the right: qz touches the vector first, then qx, then qy.
    EXPECT_TRUE(SameRot(e, qy * qx * qz)) << testing::PrintToString(a);
    EXPECT_TRUE(Near(e * probe, qy * (qx * (qz * probe)))) << testing::PrintToString(a);
  }
  // A different order gives a different rotation, so the check above is meaningful.
  const Vec3 a = angles[0];
  EXPECT_FALSE(SameRot(
      Quat::Euler(a),
      Quat::AngleAxis(a.z, Vec3::Forward()) * Quat::AngleAxis(a.x, Vec3::Right()) * Quat::AngleAxis(a.y, Vec3::Up()),
      1.0f));
}

// The three axis turns multiplied out in full, as Euler is defined.
Quat EulerByProduct(float xDeg, float yDeg, float zDeg) {
  // A quaternion holds the sine and cosine of half the turn, hence the 0.5. The PortableMath calls
  // and the grouping (qy * qx) * qz are part of the reference: another library or grouping can
  // round differently and no longer match bit for bit.
  const float hx = xDeg * Mathf::DEG2RAD * 0.5f;
  const float hy = yDeg * Mathf::DEG2RAD * 0.5f;
  const float hz = zDeg * Mathf::DEG2RAD * 0.5f;
  const Quat qx{PortableMath::Sin(hx), 0.0f, 0.0f, PortableMath::Cos(hx)};
  const Quat qy{0.0f, PortableMath::Sin(hy), 0.0f, PortableMath::Cos(hy)};
  const Quat qz{0.0f, 0.0f, PortableMath::Sin(hz), PortableMath::Cos(hz)};
  return qy * qx * qz;
}

// Compares patterns because float == treats 0 and -0 as equal, and Quat's own == works on the dot.
bool SameBits(Quat a, Quat b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
         std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z) &&
         std::bit_cast<uint32_t>(a.w) == std::bit_cast<uint32_t>(b.w);
}

// Shortcuts for zero angles must not change a single bit (signed zeros
// included): replays and the simulator depend on it.
TEST(Quat, EulerIsBitIdenticalToTheFullProduct) {
  // Zeros appear as both 0 and -0, because the sign of a zero factor carries into the products. An
  // angle of 1e-30 degrees has a half-angle sine of about 8.7e-33; two of these multiply to about
  // 7.6e-65, below the smallest float, leaving a zero whose sign must still match.
  std::vector<Vec3> cases = {{0, 0, 0},
                             {-0.0f, -0.0f, -0.0f},
                             {0, -0.0f, 0},
                             {-0.0f, 90, 0},
                             {0, 90, -0.0f},
                             {-0.0f, -90, -0.0f},
                             {0, 180, 0},
                             {0, 360, 0},
                             {0, -720, 0},
                             {0, 1e-30f, 0},
                             {0, -1e-30f, 0},
                             {30, 0, 0},
                             {-30, -0.0f, 0},
                             {0, 0, 1e-30f},
                             {-1e-30f, 0, 0},
                             {0, -0.0f, -1e-30f},
                             {0, 0, 180},
                             {-180, 0, -0.0f},
                             {-0.0f, 0, 45},
                             {0, 0, -170},
                             {12, 0, -33},
                             {0, 50, 20},
                             {70, -20, 0},
                             {10, 20, 30},
                             {-400, 1234.5f, 7e-3f},
                             // Tiny sines, where products of three would underflow.
                             {1e-30f, 1e-30f, 1e-30f},
                             {1e-20f, 90, -1e-25f},
                             {-1e-38f, 1e-38f, 45},
                             {1e-10f, 2e-7f, 180}};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> deg(-1080.0f, 1080.0f);
  // Yaw alone, pitch alone, roll alone, pitch with roll, and all three get 2000 random samples
  // apiece.
  for (int i = 0; i < 2000; ++i) {
    cases.push_back({0, deg(rng), 0});
    cases.push_back({deg(rng), 0, 0});
    cases.push_back({-0.0f, 0, deg(rng)});
    cases.push_back({deg(rng), 0, deg(rng)});
    cases.push_back({deg(rng), deg(rng), deg(rng)});
  }
  for (const Vec3 a : cases) {
    const Quat fast = Quat::Euler(a);
    const Quat full = EulerByProduct(a.x, a.y, a.z);
    EXPECT_TRUE(SameBits(fast, full)) << testing::PrintToString(a) << ": " << testing::PrintToString(fast) << " vs "
                                      << testing::PrintToString(full);
  }
}

TEST(Quat, NormalizedIsBitIdenticalToDividingByTheNorm) {
  // The plain definition. When Dot(q, q) is exactly 1, the root is 1 and dividing leaves the bits
  // alone.
  auto divided = [](Quat q) {
    const float mag = std::sqrt(Quat::Dot(q, q));
    return Quat{q.x / mag, q.y / mag, q.z / mag, q.w / mag};
  };
  auto same = [](Quat a, Quat b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; };
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> angle(-720.f, 720.f);
  int unitAlready = 0;
  for (int i = 0; i < 20000; ++i) {
    // Rotations as they arrive each frame: unit up to rounding, or not.
    Quat q = Quat::Euler(angle(rng), i % 3 ? 0.f : angle(rng), i % 2 ? 0.f : angle(rng));
    // Every fifth input gets a squared norm near 2.25, so real division is covered as well.
    if (i % 5 == 0) q = {q.x * 1.5f, q.y * 1.5f, q.z * 1.5f, q.w * 1.5f};
    const float d = Quat::Dot(q, q);
    // Counts the inputs whose squared norm is one of these two values; the check after the loop
    // then proves that the comparison met enough of them.
    unitAlready += d == 1.0f || d == Quat::UNIT_NORM_ABOVE;
    ASSERT_TRUE(same(q.Normalized(), divided(q))) << i;
  }
  EXPECT_GT(unitAlready, 1000) << "the shortcut is taken";
}

TEST(Quat, EulerAnglesInvertsEuler) {
  struct Case {
    Vec3 in;
    Vec3 expected;
  };
  // One rotation has many Euler triples; the expected one has its angles in [0, 360) and pitch
  // within 90 degrees of level. So -10 comes back as 350, and pitch 100 as 80 with yaw and roll
  // turned by 180. At pitch 90 only yaw minus roll survives, 30 - 20 = 10; at -90 only the sum, 30
  // + 20 = 50.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 400, 720}, {45, 40, 0}},
      {{100, 0, 0}, {80, 180, 180}},
      {{89.5f, 30, 20}, {89.5f, 30, 20}},
      {{-89.5f, 300, 10}, {270.5f, 300, 10}},
      // Gimbal lock: yaw and roll collapse, roll is reported as 0.
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 30, 20}, {270, 50, 0}},
  };
  for (const auto& c : cases) {
    const Quat q = Quat::Euler(c.in);
    const Vec3 e = q.EulerAngles();
    EXPECT_TRUE(Near(e, c.expected, 0.01f))
        << "Euler" << testing::PrintToString(c.in) << " gave " << testing::PrintToString(e);
    EXPECT_TRUE(SameRot(Quat::Euler(e), q));
  }
}

TEST(Quat, EulerAnglesNearGimbalLockIgnoresFloatNoise) {
  // Accumulated rounding leaves a locked rotation a hair off; the split must stay clean.
  const Quat locked = Quat::Euler(90, 30, 20);
  // Offsets for x, y, z and w. This close to pitch 90, yaw and roll taken separately would come
  // from terms about as small as the noise, so the whole turn must still go to yaw.
  const float noise[][4] = {{1e-7f, 0, 0, 0}, {0, -2e-7f, 1e-7f, 0}, {0, 0, 0, 3e-7f}, {-1e-7f, 1e-7f, 1e-7f, -1e-7f}};
  for (const auto& n : noise) {
    const Quat q = Quat{locked.x + n[0], locked.y + n[1], locked.z + n[2], locked.w + n[3]}.Normalized();
    EXPECT_TRUE(Near(q.EulerAngles(), {90, 10, 0}, 0.01f)) << testing::PrintToString(q.EulerAngles());
  }
}

TEST(Quat, EulerAnglesStayInRangeAndRoundTrip) {
  std::mt19937 rng(1234);
  std::vector<Quat> rotations;
  for (int i = 0; i < 200; ++i) {
    rotations.push_back(RandomRotation(rng));
  }
  // Tiny negative angles round up to 360 in float unless wrapped.
  rotations.push_back(Quat::Euler(-1e-5f, -1e-5f, -1e-5f));
  // Pitches just short of vertical and just past it, where yaw and roll are hardest to tell apart.
  for (const float x : {89.99f, 89.999f, -89.999f, 90.001f}) {
    rotations.push_back(Quat::Euler(x, 37, 11));
  }
  for (const Quat& q : rotations) {
    const Vec3 e = q.EulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      // Strictly below 360: 360 - 1e-5 rounds to exactly 360, since floats there are about 3e-5
      // apart.
      EXPECT_LT(e[i], 360.0f);
    }
    // The wider 0.05 degrees leaves room for a dot one float step below 1, which SameRot reads as
    // about 0.04.
    EXPECT_TRUE(SameRot(Quat::Euler(e), q, 0.05f)) << testing::PrintToString(e);
  }
}

TEST(Quat, LookRotationFacesForwardAndKeepsUpright) {
  const Vec3 dirs[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0, -1, 1}, {0.001f, 0, -1}, {5, 0, 0}};
  for (const Vec3 d : dirs) {
    const Quat q = Quat::LookRotation(d);
    EXPECT_TRUE(Near(q * Vec3::Forward(), d.Normalized())) << testing::PrintToString(d);
    // A horizontal right axis means no roll, but it is also horizontal upside down, which the next
    // check rules out.
    EXPECT_NEAR(Vec3::Dot(q * Vec3::Right(), Vec3::Up()), 0, 1e-5f) << "no roll";
    EXPECT_GT(Vec3::Dot(q * Vec3::Up(), Vec3::Up()), 0) << "stays upright";
  }
  EXPECT_TRUE(SameRot(Quat::LookRotation(Vec3::Right()), Quat::Euler(0, 90, 0)));
  EXPECT_TRUE(SameRot(Quat::LookRotation(Vec3::Back()), Quat::Euler(0, 180, 0)));
  EXPECT_TRUE(SameRot(Quat::LookRotation(Vec3{0, 0, 7}), Quat::Identity()));
  // Custom up rolls the frame.
  EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Forward(), Vec3::Right()) * Vec3::Up(), Vec3::Right()));
}

TEST(Quat, LookRotationDegenerateInputs) {
  EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
  // Forward parallel to up: still faces forward, pitching about X.
  const Quat up = Quat::LookRotation(Vec3::Up());
  EXPECT_TRUE(SameRot(up, Quat{-0.70710678f, 0, 0, 0.70710678f}));
  EXPECT_TRUE(Near(up * Vec3::Forward(), Vec3::Up()));
  const Quat down = Quat::LookRotation(Vec3{0, -3, 0});
  EXPECT_TRUE(SameRot(down, Quat::Euler(90, 0, 0)));
  // An up vector that is antiparallel to forward or zero gives no usable right axis, so only the
  // facing is checked and the roll is left open.
  EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Forward(), Vec3::Back()) * Vec3::Forward(), Vec3::Forward()));
  EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Right(), Vec3::Zero()) * Vec3::Forward(), Vec3::Right()));
}

TEST(Quat, FromToRotationIncludingOpposites) {
  struct Case {
    Vec3 from;
    Vec3 to;
  };
  // Lengths must not matter. Opposite vectors are the hard case: their cross product is zero, so
  // the half turn needs some other perpendicular axis.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}},  {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 0, 2}, {0, 0, 5}},
      {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}},    {{0, 1, 0}, {0, -3, 0}},
  };
  for (const auto& c : cases) {
    const Quat q = Quat::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()))
        << testing::PrintToString(c.from) << " -> " << testing::PrintToString(c.to);
    EXPECT_NEAR(std::sqrt(Quat::Dot(q, q)), 1.0f, 1e-5f);
  }
  EXPECT_EQ(Quat::FromToRotation(Vec3::Zero(), Vec3::Up()), Quat::Identity());
}

TEST(Quat, SlerpEndpointsClampingAndShortestPath) {
  const Quat a = Quat::Euler(10, 20, 30);
  const Quat b = Quat::Euler(-40, 100, 5);
  EXPECT_TRUE(SameRot(Quat::Slerp(a, b, 0), a));
  EXPECT_TRUE(SameRot(Quat::Slerp(a, b, 1), b));
  // t is clamped to 0..1, so -1 gives a and 2 gives b.
  EXPECT_TRUE(SameRot(Quat::Slerp(a, b, -1), a));
  EXPECT_TRUE(SameRot(Quat::Slerp(a, b, 2), b));
  EXPECT_TRUE(SameRot(Quat::Lerp(a, b, 2), b));

  const Quat yaw45 = Quat::AngleAxis(45, Vec3::Up());
  EXPECT_TRUE(SameRot(Quat::Slerp(Quat::Identity(), yaw45, 0.5f), Quat::AngleAxis(22.5f, Vec3::Up())));
  EXPECT_TRUE(SameRot(Quat::SlerpUnclamped(Quat::Identity(), yaw45, 2), Quat::AngleAxis(90, Vec3::Up())));

  // -b is the same orientation; interpolation must not take the long way.
  const Quat negB{-b.x, -b.y, -b.z, -b.w};
  for (const float t : {0.25f, 0.5f, 0.75f}) {
    EXPECT_TRUE(SameRot(Quat::Slerp(a, negB, t), Quat::Slerp(a, b, t)));
    EXPECT_TRUE(SameRot(Quat::Lerp(a, negB, t), Quat::Lerp(a, b, t)));
    const Quat l = Quat::Lerp(a, b, t);
    // A straight blend of two different unit rotations is shorter than 1, so Lerp has to
    // renormalize.
    EXPECT_NEAR(Quat::Dot(l, l), 1.0f, 1e-5f);
  }
  // Nearly identical inputs take the lerp fallback and stay unit length.
  const Quat c = Quat::Euler(10, 20, 30.01f);
  // The inputs are about 0.01 degrees apart; slerp weights divide by the sine of the angle between
  // them, here almost 0.
  const Quat s = Quat::Slerp(a, c, 0.5f);
  EXPECT_NEAR(Quat::Dot(s, s), 1.0f, 1e-5f);
}

TEST(Quat, RotateTowardsStepsByAtMostMaxDelta) {
  const Quat from = Quat::Identity();
  const Quat to = Quat::AngleAxis(90, Vec3::Up());
  const Quat step = Quat::RotateTowards(from, to, 30);
  EXPECT_NEAR(Quat::Angle(from, step), 30, 0.01f);
  EXPECT_NEAR(Quat::Angle(step, to), 60, 0.01f);
  // A step longer than the 90 degrees left returns the target. EXPECT_EQ uses Quat's ==, which
  // tells q from -q, so the sign has to match too.
  EXPECT_EQ(Quat::RotateTowards(from, to, 200), to);
  EXPECT_EQ(Quat::RotateTowards(to, to, 5), to);
  // A negative step turns away from the target: 90 + 10 = 100 degrees apart.
  const Quat away = Quat::RotateTowards(from, to, -10);
  EXPECT_NEAR(Quat::Angle(away, to), 100, 0.01f);
}

TEST(Quat, AngleInverseAndEquality) {
  const Quat q = Quat::Euler(20, -35, 60);
  const Quat negQ{-q.x, -q.y, -q.z, -q.w};
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::AngleAxis(120, Vec3{1, 1, 0})), 120, 0.01f);
  // Angle ignores the sign, while == does not: the dot of q and negQ is about -1.
  EXPECT_EQ(Quat::Angle(q, negQ), 0);
  EXPECT_FALSE(q == negQ) << "equality compares the raw dot";
  EXPECT_TRUE(Quat::SameRotation(q, negQ));

  EXPECT_TRUE(SameRot(q * Quat::Inverse(q), Quat::Identity()));
  const Vec3 v{1, 2, 3};
  EXPECT_TRUE(Near(Quat::Inverse(q) * (q * v), v));
  const Quat scaled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
  EXPECT_TRUE(SameRot(scaled * Quat::Inverse(scaled), Quat::Identity()));
  // A zero quaternion has no length to divide by; returning identity keeps NaN out of later
  // products.
  EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
}

TEST(Quat, AngleAxisRoundTrip) {
  float angle = 0;
  Vec3 axis;
  Quat::AngleAxis(123, Vec3{1, 2, 3}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 123, 1e-3f);
  EXPECT_TRUE(Near(axis, Vec3{1, 2, 3}.Normalized()));

  Quat::Identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0);
  EXPECT_NEAR(axis.Magnitude(), 1, 1e-6f) << "axis stays usable for identity";
  EXPECT_EQ(Quat::AngleAxis(45, Vec3::Zero()), Quat::Identity());
}

TEST(Quat, SignedAngleMatchesAngleAxisDirection) {
  for (const float deg : {30.0f, 120.0f, -45.0f, -170.0f}) {
    const Vec3 axis = Vec3{0.2f, 1, -0.3f}.Normalized();
    // Only a vector perpendicular to the axis sweeps the full angle; one leaning towards it moves
    // on a cone and ends up less than deg from its start. The angles stay short of 180 either way,
    // so the sign is unambiguous.
    const Vec3 from = Vec3::ProjectOnPlane(Vec3::Forward(), axis);
    const Vec3 to = Quat::AngleAxis(deg, axis) * from;
    EXPECT_NEAR(Vec3::SignedAngle(from, to, axis), deg, 0.01f);
  }
}

}  // namespace
}  // namespace ml
