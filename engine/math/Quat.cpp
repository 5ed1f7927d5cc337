/*
 * Builds, converts and blends rotations, taking and returning degrees but working with half angles
 * in radians. LookRotation makes an orthonormal basis for FromBasis and falls back on
 * FromToRotation, which in turn uses AngleAxis for opposite vectors. RotateTowards and Slerp both
 * end in SlerpUnclamped, which leaves nearly equal rotations to LerpUnclamped. Sines, cosines and
 * their inverses come from PortableMath rather than the C library.
 */
#include "engine/math/Quat.h"

#include <cstdint>

#include "engine/math/BitCast.h"
#include "engine/math/PortableMath.h"

namespace ml {

namespace {

// Wraps degrees into [0, 360), guarding against float rounding up to 360.
float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) {
    wrapped += 360.0;
  }
  const auto result = static_cast<float>(wrapped);
  // An input of -1e-9 wraps to 359.999999999, which rounds to 360 as a float and so has to become
  // 0.
  return result >= 360.0f ? 0.0f : result;
}

// True for +0 and -0 alike: nothing but the sign bit set.
bool BothZero(float a, float b) { return ((bit_cast<uint32_t>(a) | bit_cast<uint32_t>(b)) << 1) == 0; }

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const float sqrMag = axis.SqrMagnitude();
  if (sqrMag < Mathf::EPSILON) {
    return Identity();
  }
  const float half = degrees * Mathf::DEG2RAD * 0.5f;
  // One factor normalizes the axis and applies the sine, so the axis may have another length than
  // 1: 90 degrees about (0, 2, 0) gives y = 2 × 0.7071 / 2 = 0.7071.
  const Vec3 v = axis * (PortableMath::Sin(half) / std::sqrt(sqrMag));
  return {v.x, v.y, v.z, PortableMath::Cos(half)};
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
  const Quat q = Normalized();
  // Rounding can leave w just past 1, where Acos would return NaN and the square root below would
  // get a negative number.
  const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
  degrees = 2.0f * PortableMath::Acos(cw) * Mathf::RAD2DEG;
  const float s = std::sqrt(1.0f - cw * cw);
  // With almost no turn the vector part is too short to give a direction, so a fixed unit axis
  // stands in.
  axis = s < 1e-6f ? Vec3::Right() : Vec3{q.x / s, q.y / s, q.z / s};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  const float hx = xDeg * Mathf::DEG2RAD * 0.5f;
  const float hy = yDeg * Mathf::DEG2RAD * 0.5f;
  const float hz = zDeg * Mathf::DEG2RAD * 0.5f;
  // A turn about one axis alone (spinning pickups, props and icons) needs
  // one sine and cosine. The full product below reduces to exactly these
  // bits then, with +0 for each zero.
  if (BothZero(hx, hz) && std::isfinite(hy)) {
    const float s = PortableMath::Sin(hy);
    // Turns -0 into +0, to match the bits of the full product.
    return {0.0f, s == 0.0f ? 0.0f : s, 0.0f, PortableMath::Cos(hy)};
  }
  if (BothZero(hy, hz) && std::isfinite(hx)) {
    const float s = PortableMath::Sin(hx);
    return {s == 0.0f ? 0.0f : s, 0.0f, 0.0f, PortableMath::Cos(hx)};
  }
  if (BothZero(hx, hy) && std::isfinite(hz)) {
    const float s = PortableMath::Sin(hz);
    return {0.0f, 0.0f, s == 0.0f ? 0.0f : s, PortableMath::Cos(hz)};
  }
  // Non-finite angles also come here, and the product spreads their NaN to all four components.
  const float sy = PortableMath::Sin(hy);
  const float cy = PortableMath::Cos(hy);
  const Quat qx{PortableMath::Sin(hx), 0.0f, 0.0f, PortableMath::Cos(hx)};
  const Quat qy{0.0f, sy, 0.0f, cy};
  const Quat qz{0.0f, 0.0f, PortableMath::Sin(hz), PortableMath::Cos(hz)};
  // The rightmost factor turns a vector first. EulerAngles takes apart a matrix of this same
  // order, so the two must change together.
  return qy * qx * qz;
}

Vec3 Quat::EulerAngles() const {
  // Double keeps the decomposition stable close to gimbal lock.
  double qx = x;
  double qy = y;
  double qz = z;
  double qw = w;
  const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (n < 1e-30) {
    return Vec3::Zero();
  }
  qx /= n;
  qy /= n;
  qz /= n;
  qw /= n;

  // Rotation matrix entries (row, col) of R = Ry * Rx * Rz.
  const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double r01 = 2.0 * (qx * qy - qw * qz);
  const double r02 = 2.0 * (qx * qz + qw * qy);
  const double r10 = 2.0 * (qx * qy + qw * qz);
  const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double r12 = 2.0 * (qy * qz - qw * qx);
  const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);

  // In this matrix r12 is -sin X, while r10 and r11 are cos X times the sine and cosine of Z. The
  // root makes cosX non-negative, so X comes out between -90 and 90 before wrapping: Euler(120, 0,
  // 0) reads back as (60, 180, 180), the same rotation.
  const double sinX = -r12;
  const double cosX = std::sqrt(r10 * r10 + r11 * r11);
  const double toDeg = 180.0 / 3.14159265358979323846;

  double ex = PortableMath::Atan2(sinX, cosX);
  double ey = 0.0;
  double ez = 0.0;
  // Below float noise the Y/Z split is arbitrary; fold it all into Y.
  if (cosX < 1e-5) {
    ex = sinX > 0.0 ? 3.14159265358979323846 * 0.5 : -3.14159265358979323846 * 0.5;
    // With X at 90 only Y - Z can be recovered, and at -90 only Y + Z. Euler(90, 50, 20) therefore
    // reads back as (90, 30, 0).
    ey = sinX > 0.0 ? PortableMath::Atan2(r01, r00) : PortableMath::Atan2(-r01, r00);
  } else {
    ey = PortableMath::Atan2(r02, r22);
    ez = PortableMath::Atan2(r10, r11);
  }
  return {WrapDegrees(ex * toDeg), WrapDegrees(ey * toDeg), WrapDegrees(ez * toDeg)};
}

Quat Quat::FromBasis(Vec3 right, Vec3 up, Vec3 forward) {
  // The basis vectors are the matrix columns; the first digit is the row.
  const float m00 = right.x;
  const float m10 = right.y;
  const float m20 = right.z;
  const float m01 = up.x;
  const float m11 = up.y;
  const float m21 = up.z;
  const float m02 = forward.x;
  const float m12 = forward.y;
  const float m22 = forward.z;

  Quat q;
  const float trace = m00 + m11 + m22;
  // Pick the largest pivot so the divide stays well conditioned.
  if (trace > 0.0f) {
    // For a rotation matrix trace + 1 is 4w², so s is 4|w| and each difference, such as m21 - m12
    // = 4wx, divides down to one component. The other branches do the same with x, y or z as the
    // pivot. A half turn about Y has trace -1 and m11 = 1, so it takes the third, with s = 4 and y
    // = 1.
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.Normalized();
  const Vec3 b = to.Normalized();
  if (a == Vec3::Zero() || b == Vec3::Zero()) {
    return Identity();
  }
  const float d = Vec3::Dot(a, b);
  if (d < -1.0f + 1e-6f) {
    // Opposite: any perpendicular axis works; prefer one that yaws.
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    // Right itself, or its opposite, has no cross product with Right, so Up takes over.
    if (axis.SqrMagnitude() < 1e-6f) {
      axis = Vec3::Cross(Vec3::Up(), a);
    }
    return AngleAxis(180.0f, axis);
  }
  const Vec3 c = Vec3::Cross(a, b);
  // Cross and 1 + dot are the half-angle sine and cosine times a common factor, which normalizing
  // removes without trigonometry. From Forward to Right, c is (0, 1, 0) and d is 0, giving (0,
  // 0.7071, 0, 0.7071), a yaw of 90 degrees.
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.Normalized();
  if (f == Vec3::Zero()) {
    return Identity();
  }
  const Vec3 right = Vec3::Cross(up.Normalized(), f);
  if (right.SqrMagnitude() < 1e-10f) {
    // Up is parallel to forward: still face forward via the shortest arc.
    return FromToRotation(Vec3::Forward(), f);
  }
  const Vec3 r = right.Normalized();
  // Up is rebuilt from f and r, because the given one need not be perpendicular to forward.
  return FromBasis(r, Vec3::Cross(f, r), f);
}

float Quat::Angle(Quat a, Quat b) {
  // The absolute value treats q and -q as one rotation; the cap at 1 keeps rounding from making
  // Acos return NaN.
  const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  // The dot is the cosine of half the angle, hence the doubling. Turns under about 0.16 degrees
  // come out as exactly 0, which RotateTowards tests for.
  return d > 1.0f - DOT_EPSILON ? 0.0f : PortableMath::Acos(d) * 2.0f * Mathf::RAD2DEG;
}

Quat Quat::LerpUnclamped(Quat a, Quat b, float t) {
  // Flip to the same hemisphere so we take the short way round.
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float ta = 1.0f - t;
  const float tb = t * sign;
  // A straight blend of two unit quaternions is shorter than 1, so it is scaled back.
  return Quat{a.x * ta + b.x * tb, a.y * ta + b.y * tb, a.z * ta + b.z * tb, a.w * ta + b.w * tb}.Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near 1 the sine below gets too small to divide by well, and a dot rounded above 1 would make
  // Acos return NaN.
  if (d > 0.9995f) {
    return LerpUnclamped(a, b, t);
  }
  const float theta = PortableMath::Acos(d);
  const float sinTheta = PortableMath::Sin(theta);
  const float wa = PortableMath::Sin((1.0f - t) * theta) / sinTheta;
  const float wb = PortableMath::Sin(t * theta) / sinTheta;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Also keeps the division below from dividing by zero.
  if (angle == 0.0f) {
    return to;
  }
  // With 90 degrees to go and a step of 30, t is 1/3. The cap at 1 prevents overshooting, while a
  // negative step turns away from the target.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace ml
