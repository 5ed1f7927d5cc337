/*
 * Gives gtest readable output and tolerance checks for the math types. The PrintTo overloads sit
 * in ml, beside the types, because gtest finds them by argument-dependent lookup; PrintToString in
 * the checks goes through them too. The checks return an AssertionResult, so EXPECT_TRUE can print
 * the values that differ.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Math.h"

// Readable failure output for the math types.
namespace ml {
inline void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Vec4 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")"; }
inline void PrintTo(Quat q, std::ostream* os) {
  *os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) {
  *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace ml

namespace ml::test {

inline testing::AssertionResult Near(Vec3 a, Vec3 b, float tol = 1e-4f) {
  if (Vec3::Distance(a, b) <= tol) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << testing::PrintToString(a) << " vs " << testing::PrintToString(b);
}

// Same rotation (sign-agnostic) within `degrees`.
inline testing::AssertionResult SameRot(Quat a, Quat b, float degrees = 0.01f) {
  // Normalizing drops scale and Abs makes q and -q equal. Rounding can lift the dot a hair over 1,
  // where acos gives NaN, hence the Min.
  const float d = Mathf::Min(Mathf::Abs(Quat::Dot(a.Normalized(), b.Normalized())), 1.0f);
  // The dot is the cosine of half the angle. One float step below 1 already reads as about 0.04
  // degrees.
  const float angle = 2.0f * std::acos(d) * Mathf::RAD2DEG;
  if (angle <= degrees) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << testing::PrintToString(a) << " vs " << testing::PrintToString(b)
                                     << " differ by " << angle << " deg";
}

inline testing::AssertionResult NearMat(const Mat4& a, const Mat4& b, float tol = 1e-4f) {
  for (int i = 0; i < 16; ++i) {
    if (Mathf::Abs(a.m[i] - b.m[i]) > tol) {
      return testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace ml::test
