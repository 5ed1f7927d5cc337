/*
 * Builds, multiplies and inverts 4x4 transforms stored by column. Rotate and TRS share
 * PlaceRotation for the 3x3 block, and LookAtView adds a translation to the result of Rotate.
 * Inverse works from 2x2 minors, while InverseAffine inverts only the 3x3 block and then derives
 * the translation. Both inverses report failure solely by returning Zero(), so a caller that may
 * pass a singular matrix has to check for it.
 */
#include "engine/math/Mat4.h"

#include <cmath>
#include <cstring>

#include "engine/math/PortableMath.h"

namespace ml {

namespace {

// The 2x2 minors of the top row pair (s) and of the bottom row pair (c): the
// determinant and every cofactor of a 4x4 matrix are sums of their products.
struct RowPairMinors {
  // Both sets follow the column pairs 01, 02, 03, 12, 13, 23. Inverse unpacks the members by
  // position, so reordering them here without changing its binding would silently swap values.
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;

  explicit RowPairMinors(const Mat4& a)
      : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
        s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
        s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
        s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
        s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
        s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
        c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
        c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
        c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
        c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
        c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
        c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}

  // Expands along the top two rows: each top minor meets the bottom minor of the two remaining
  // columns, so s0 (columns 0 and 1) pairs with c5 (columns 2 and 3).
  float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

float Mat4::Determinant() const { return RowPairMinors(*this).Determinant(); }

Mat4 Mat4::Inverse() const {
  const Mat4& a = *this;
  const RowPairMinors minors(a);
  const auto& [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = minors;
  const float det = minors.Determinant();
  // Only an exact zero or a non-finite determinant is rejected; a nearly singular matrix still
  // gets an inverse, with very large elements.
  if (det == 0.0f || !std::isfinite(det)) {
    return Zero();
  }
  const float k = 1.0f / det;

  Mat4 b;
  // Each element is a signed cofactor over the determinant, with row and column swapped: b(0, 1)
  // leaves out row 1 and column 0 of the source. The first two columns of the result use the
  // bottom minors, the last two the top ones.
  b(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k;
  b(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k;
  b(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k;
  b(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k;
  b(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k;
  b(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k;
  b(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k;
  b(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k;
  b(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k;
  b(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k;
  b(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k;
  b(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k;
  b(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k;
  b(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k;
  b(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k;
  b(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k;
  return b;
}

Mat4 Mat4::InverseAffine() const {
  const Mat4& a = *this;
  // Inverse of the upper 3x3 via its adjugate.
  const float i00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
  const float i01 = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2);
  const float i02 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
  const float i10 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
  const float i11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
  const float i12 = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
  const float i20 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
  const float i21 = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
  const float i22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
  // Expands along the first row, reusing the first column of the adjugate.
  const float det = a(0, 0) * i00 + a(0, 1) * i10 + a(0, 2) * i20;
  if (det == 0.0f || !std::isfinite(det)) {
    return Zero();
  }
  const float k = 1.0f / det;

  // Starts as identity, which supplies the (0, 0, 0, 1) bottom row that is never written below.
  Mat4 b;
  b(0, 0) = i00 * k;
  b(0, 1) = i01 * k;
  b(0, 2) = i02 * k;
  b(1, 0) = i10 * k;
  b(1, 1) = i11 * k;
  b(1, 2) = i12 * k;
  b(2, 0) = i20 * k;
  b(2, 1) = i21 * k;
  b(2, 2) = i22 * k;
  // Undoing y = A * x + p gives x = inv(A) * y - inv(A) * p, so the 3x3 block must be filled
  // before this line. With scale 2 and position x = 4, the new translation is -2, and 4 maps back
  // to 0.
  const Vec3 t = -b.MultiplyVector(a.GetPosition());
  b.m[12] = t.x;
  b.m[13] = t.y;
  b.m[14] = t.z;
  return b;
}

namespace {

// The rotation's 3x3 block, with each column multiplied by a scale (1 for
// none: x * 1 is x, so Rotate and TRS share it bit for bit).
void PlaceRotation(Mat4& r, Quat q, Vec3 scale) {
  const float xx = q.x * q.x;
  const float yy = q.y * q.y;
  const float zz = q.z * q.z;
  const float xy = q.x * q.y;
  const float xz = q.x * q.z;
  const float yz = q.y * q.z;
  const float wx = q.w * q.x;
  const float wy = q.w * q.y;
  const float wz = q.w * q.z;
  r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
  // For 90 degrees about Z, zz and wz are both 0.5, so m[0] is 0 and m[1] is 1: the X axis turns
  // to +Y.
  r.m[1] = 2.0f * (xy + wz) * scale.x;
  r.m[2] = 2.0f * (xz - wy) * scale.x;
  r.m[4] = 2.0f * (xy - wz) * scale.y;
  r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
  r.m[6] = 2.0f * (yz + wx) * scale.y;
  r.m[8] = 2.0f * (xz + wy) * scale.z;
  r.m[9] = 2.0f * (yz - wx) * scale.z;
  r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
}

}  // namespace

Mat4 Mat4::Rotate(Quat q) {
  Mat4 r;
  PlaceRotation(r, q, Vec3::One());
  return r;
}

Mat4 Mat4::Multiply(const Mat4& o) const {
  // Four lanes of IEEE products and sums; without vector units the compiler
  // works them lane by lane, to the same result.
  typedef float Column __attribute__((vector_size(16)));
  // Copied in with memcpy because a float array need not have the 16-byte alignment of the vector
  // type.
  Column a0, a1, a2, a3;
  std::memcpy(&a0, &m[0], sizeof a0);
  std::memcpy(&a1, &m[4], sizeof a1);
  std::memcpy(&a2, &m[8], sizeof a2);
  std::memcpy(&a3, &m[12], sizeof a3);
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    const float* b = &o.m[c * 4];
    // Starting from zero affects the bits: 0 + -0 is 0, whereas starting from the first product
    // could leave -0.
    Column sum = {0.0f, 0.0f, 0.0f, 0.0f};
    sum += a0 * b[0];
    sum += a1 * b[1];
    sum += a2 * b[2];
    sum += a3 * b[3];
    std::memcpy(&r.m[c * 4], &sum, sizeof sum);
  }
  return r;
}

Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 r;
  // Scaling the columns makes the scale act along the object's own axes, before the rotation.
  PlaceRotation(r, rotation, scale);
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  // The cotangent of half the field of view: 90 degrees gives 1. The angle is vertical, so only x
  // is divided by the aspect.
  const float f = 1.0f / PortableMath::Tan(fovYDegrees * Mathf::DEG2RAD * 0.5f);
  const float range = farPlane - nearPlane;
  Mat4 r = Zero();
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // These two terms put depth in -1 to 1 after the divide by w. With near 1 and far 3 they are 2
  // and -3: z = 1 gives -1 / 1, and z = 3 gives 3 / 3.
  r(2, 2) = (farPlane + nearPlane) / range;
  r(2, 3) = -2.0f * farPlane * nearPlane / range;
  r(3, 2) = 1.0f;
  return r;
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Mat4 r;
  // Each axis is scaled to a width of 2 and then shifted to centre on 0. Left 0 and right 10 give
  // 0.2 and -1, so 0 maps to -1 and 10 to 1. Opposite bounds must differ, or the division is by
  // zero.
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (farPlane - nearPlane);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Mat4 Mat4::LookAtView(Vec3 eye, Vec3 target, Vec3 up) {
  // Inverse of the camera's rigid transform: transpose rotation, undo translation.
  const Quat inv = Quat::Inverse(Quat::LookRotation(target - eye, up));
  Mat4 r = Rotate(inv);
  // inv * (p - eye) equals inv * p - inv * eye, so the eye is rotated before it is negated.
  const Vec3 t = -(inv * eye);
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Quat Mat4::ExtractRotation() const { return Quat::LookRotation(GetColumn(2).XYZ(), GetColumn(1).XYZ()); }

// TRS multiplies each column by one scale factor, so a column's length gives that factor back
// without its sign: -2 reads as 2.
Vec3 Mat4::ExtractScale() const {
  return {GetColumn(0).XYZ().Magnitude(), GetColumn(1).XYZ().Magnitude(), GetColumn(2).XYZ().Magnitude()};
}

}  // namespace ml
