/*
 * Checks the 4x4 matrix against independent ways of getting the same answer: quaternion and vector
 * arithmetic, plain dot-product sums, inverses multiplied back to identity, and points whose image
 * is known. Together the tests pin down the conventions other code relies on: column-major
 * storage, column vectors, a left-handed view looking along +Z, and clip depth from -1 to 1. Most
 * comparisons allow a tolerance, but the product test compares exact bits.
 */
#include <cmath>
#include <cstdint>

#include "engine/math/BitCast.h"
#include "tests/engine/math/MathTestUtil.h"

namespace ml {
namespace {

using test::Near;
using test::NearMat;
using test::SameRot;

struct TrsCase {
  Vec3 pos;
  Vec3 euler;
  Vec3 scale;
};

// From identity through uniform and uneven scale to a mirrored x axis, so tests that loop over
// these meet each kind of transform.
const TrsCase TRS_CASES[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, -2, 3}, {30, 45, 60}, {2, 2, 2}},
    {{-5, 0.5f, 10}, {-80, 190, 15}, {0.5f, 3, 1.5f}},
    {{2, 2, 2}, {10, 20, 30}, {-1, 2, 0.25f}},
};

TEST(Mat4, ColumnMajorLayout) {
  const Mat4 t = Mat4::Translate({1, 2, 3});
  // Element (row, col) lives at m[col * 4 + row], so the translation in column 3 fills m[12] to
  // m[14].
  EXPECT_EQ(t.m[12], 1);
  EXPECT_EQ(t.m[13], 2);
  EXPECT_EQ(t.m[14], 3);
  EXPECT_EQ(t(0, 3), 1);
  EXPECT_EQ(t.GetColumn(3), (Vec4{1, 2, 3, 1}));
  EXPECT_EQ(t.GetRow(0), (Vec4{1, 0, 0, 1}));
  EXPECT_EQ(t.GetPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(t.Transpose().GetRow(3), (Vec4{1, 2, 3, 1}));

  Mat4 m;
  m.SetRow(1, {5, 6, 7, 8});
  m.SetColumn(2, {9, 10, 11, 12});
  EXPECT_EQ(m.m[1], 5);
  // Row 1, column 3 is 3 * 4 + 1 = 13. Row 1, column 2 is index 9, where the later SetColumn
  // replaced the 7 with 10.
  EXPECT_EQ(m.m[13], 8);
  EXPECT_EQ(m.m[9], 10);
  EXPECT_EQ(Mat4::FromColumns(m.GetColumn(0), m.GetColumn(1), m.GetColumn(2), m.GetColumn(3)), m);
}

// The product is worked out a column at a time; every element must still
// be the plain sum of its products from zero, bit for bit, signed zeros,
// infinities and NaNs included (replays compare states by their bits).
TEST(Mat4, ProductIsTheDotProductSumsBitForBit) {
  // Besides the signed zeros, infinities and NaN, there is a value too small for a normal float
  // and two near the float limit, whose products overflow.
  const float specials[] = {0.f, -0.f, 1.f, -1.f, 1e-40f, -3e38f, 3e38f, INFINITY, -INFINITY, NAN, 0.1f, -7.25f};
  constexpr int COUNT = sizeof(specials) / sizeof(specials[0]);
  // A fixed seed and wrapping unsigned arithmetic give the same matrices on every run, so a
  // reported trial can be repeated. The low bits of such a generator repeat quickly, hence the
  // shift.
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int trial = 0; trial < 20000; ++trial) {
    Mat4 a, b;
    for (int i = 0; i < 16; ++i) {
      // About a quarter of the elements are special; the rest lie between -10 and 10 in steps of
      // 0.001.
      a.m[i] = next() % 4 == 0 ? specials[next() % COUNT] : static_cast<float>(next() % 20001) / 1000.f - 10.f;
      b.m[i] = next() % 4 == 0 ? specials[next() % COUNT] : static_cast<float>(next() % 20001) / 1000.f - 10.f;
    }
    const Mat4 product = a * b;
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 4; ++col) {
        // The start at zero matters: four products of -0 added to +0 give +0, while a sum begun
        // with the first product would give -0.
        float sum = 0.f;
        for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
        // Compared as integers because a NaN never equals itself as a float, and -0 would pass for
        // +0.
        ASSERT_EQ(bit_cast<uint32_t>(product(row, col)), bit_cast<uint32_t>(sum))
            << "trial " << trial << " element " << row << "," << col;
      }
    }
  }
}

TEST(Mat4, TrsScalesThenRotatesThenTranslates) {
  const Vec3 p{0.3f, -1.2f, 2.0f};
  for (const auto& c : TRS_CASES) {
    const Quat q = Quat::Euler(c.euler);
    const Mat4 m = Mat4::TRS(c.pos, q, c.scale);
    // The right side spells out the order: scale the point, rotate it, then add the position.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), c.pos + q * Vec3::Scale(c.scale, p)));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p)));
    EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vec3::Scale(c.scale, p)));
    EXPECT_TRUE(NearMat(m, Mat4::Translate(c.pos) * Mat4::Rotate(q) * Mat4::Scale(c.scale)));
    // A rotation has determinant 1, so the product of the scales is left; the mirrored case gives
    // -1 * 2 * 0.25 = -0.5.
    EXPECT_NEAR(m.Determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
  }
}

TEST(Mat4, RotateMatchesQuaternion) {
  const Quat q = Quat::Euler(25, -70, 140);
  const Mat4 r = Mat4::Rotate(q);
  for (const Vec3 v : {Vec3::Right(), Vec3::Up(), Vec3::Forward(), Vec3{1, 2, 3}}) {
    EXPECT_TRUE(Near(r.MultiplyVector(v), q * v));
  }
  // For a pure rotation the transpose is the inverse.
  EXPECT_TRUE(NearMat(r.Transpose(), Mat4::Rotate(Quat::Inverse(q))));
}

TEST(Mat4, InverseRoundTrips) {
  const Vec3 p{4, -3, 0.5f};
  for (const auto& c : TRS_CASES) {
    const Mat4 m = Mat4::TRS(c.pos, Quat::Euler(c.euler), c.scale);
    const Mat4 inv = m.Inverse();
    EXPECT_TRUE(NearMat(m * inv, Mat4::Identity()));
    EXPECT_TRUE(NearMat(inv * m, Mat4::Identity()));
    EXPECT_TRUE(Near(inv.MultiplyPoint(m.MultiplyPoint(p)), p));
    EXPECT_TRUE(NearMat(m.InverseAffine(), inv));
  }
  // Projective matrices need the general path.
  const Mat4 proj = Mat4::Perspective(60, 1.5f, 0.1f, 50) * Mat4::LookAtView({1, 2, -3}, {0, 0, 4});
  EXPECT_TRUE(NearMat(proj * proj.Inverse(), Mat4::Identity()));
  // Every element populated, nothing symmetric to hide index mistakes.
  Mat4 dense;
  for (int i = 0; i < 16; ++i) {
    dense.m[i] = static_cast<float>((i * 7) % 11) - 4.0f + (i == 5 ? 3.0f : 0.0f);
  }
  // Without a nonzero determinant there would be no inverse to check.
  ASSERT_NE(dense.Determinant(), 0.0f);
  EXPECT_TRUE(NearMat(dense * dense.Inverse(), Mat4::Identity()));

  // Flattening y makes the determinant 0. Both inverses then return the zero matrix, so callers
  // can recognise the failure.
  EXPECT_EQ(Mat4::Scale({1, 0, 1}).Inverse(), Mat4::Zero());
  EXPECT_EQ(Mat4::Scale({1, 0, 1}).InverseAffine(), Mat4::Zero());
}

TEST(Mat4, MultiplyPointDividesByW) {
  Mat4 m;
  // Makes w come out as 2: the full multiply halves the point, while the 3x4 form ignores this
  // row.
  m.SetRow(3, {0, 0, 0, 2});
  EXPECT_EQ(m.MultiplyPoint({2, 4, 6}), (Vec3{1, 2, 3}));
  EXPECT_EQ(m.MultiplyPoint3x4({2, 4, 6}), (Vec3{2, 4, 6}));
  EXPECT_EQ(Mat4::Translate({1, 1, 1}).MultiplyVector({2, 4, 6}), (Vec3{2, 4, 6}));
  EXPECT_EQ(m * Vec4(1, 2, 3, 1), (Vec4{1, 2, 3, 2}));
}

TEST(Mat4, PerspectiveMapsLeftHandedFrustumToGlClip) {
  const float n = 0.3f;
  const float f = 100.0f;
  const float aspect = 16.0f / 9.0f;
  const Mat4 p = Mat4::Perspective(60, aspect, n, f);

  const Vec4 nearClip = p * Vec4(0, 0, n, 1);
  EXPECT_NEAR(nearClip.w, n, 1e-6f) << "w carries view depth";
  EXPECT_NEAR(p.MultiplyPoint({0, 0, n}).z, -1, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, f}).z, 1, 1e-4f);
  // With these planes the depth at 10 is 100.3 / 99.7 - 60 / 997, about 0.946: most of the clip
  // range is spent close to the near plane.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 10}).z, (f + n) / (f - n) - 2 * f * n / ((f - n) * 10), 1e-5f);

  // A point on the top edge of the 60 degree frustum lands on y = 1.
  const float z = 10;
  // Half of the 60 degree vertical angle; the half width is this times the aspect.
  const float halfHeight = z * std::tan(30 * Mathf::DEG2RAD);
  EXPECT_NEAR(p.MultiplyPoint({0, halfHeight, z}).y, 1, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({halfHeight * aspect, 0, z}).x, 1, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({-halfHeight * aspect, -halfHeight, z}).x, -1, 1e-5f);
}

TEST(Mat4, OrthoMapsBoxToUnitCube) {
  const Mat4 o = Mat4::Ortho(-4, 6, -1, 3, 0.5f, 20);
  EXPECT_TRUE(Near(o.MultiplyPoint({-4, -1, 0.5f}), {-1, -1, -1}, 1e-5f));
  EXPECT_TRUE(Near(o.MultiplyPoint({6, 3, 20}), {1, 1, 1}, 1e-5f));
  // The middle of the box: (-4 + 6) / 2 = 1, (-1 + 3) / 2 = 1 and (0.5 + 20) / 2 = 10.25.
  EXPECT_TRUE(Near(o.MultiplyPoint({1, 1, 10.25f}), {0, 0, 0}, 1e-5f));
}

TEST(Mat4, LookAtViewPutsTargetOnPlusZ) {
  EXPECT_TRUE(Near(Mat4::LookAtView({0, 0, -10}, {0, 0, 0}).MultiplyPoint({0, 0, 0}), {0, 0, 10}));

  // Camera on +X looking back at the origin: its right is world +Z.
  const Mat4 v = Mat4::LookAtView({5, 0, 0}, {0, 0, 0});
  EXPECT_TRUE(Near(v.MultiplyPoint({0, 0, 0}), {0, 0, 5}));
  // One unit along world +Z from the camera becomes one unit along view +X.
  EXPECT_TRUE(Near(v.MultiplyPoint({5, 0, 1}), {1, 0, 0}));
  EXPECT_TRUE(Near(v.MultiplyPoint({5, 2, 0}), {0, 2, 0}));

  const Vec3 eye{3, 4, -2};
  const Vec3 target{-1, 0.5f, 6};
  const Mat4 view = Mat4::LookAtView(eye, target);
  EXPECT_TRUE(Near(view.MultiplyPoint(target), {0, 0, Vec3::Distance(eye, target)}));
  // A view matrix undoes the camera's own placement, so multiplying the two must give identity.
  EXPECT_TRUE(NearMat(view * Mat4::TRS(eye, Quat::LookRotation(target - eye), Vec3::One()), Mat4::Identity()));
}

TEST(Mat4, DecomposeTrs) {
  for (const auto& c : TRS_CASES) {
    if (c.scale.x < 0) {
      continue;  // Negative scale is knowingly lost.
    }
    const Quat q = Quat::Euler(c.euler);
    // Builds the matrix from known parts and takes it apart again, uneven scale included.
    const Mat4 m = Mat4::TRS(c.pos, q, c.scale);
    EXPECT_TRUE(SameRot(m.ExtractRotation(), q));
    EXPECT_TRUE(Near(m.ExtractScale(), c.scale));
    EXPECT_TRUE(Near(m.GetPosition(), c.pos));
  }
}

}  // namespace
}  // namespace ml
