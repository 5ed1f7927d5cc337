#pragma once

#include <cassert>
#include <type_traits>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace ml {

// Column-major: m[col * 4 + row]. Vectors are columns, so A * B applies B first.
struct Mat4 {
  float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

  static constexpr Mat4 Identity() { return {}; }
  static constexpr Mat4 Zero() {
    Mat4 r;
    for (float& v : r.m) {
      v = 0.0f;
    }
    return r;
  }
  static constexpr Mat4 FromColumns(Vec4 c0, Vec4 c1, Vec4 c2, Vec4 c3) {
    Mat4 r;
    r.SetColumn(0, c0);
    r.SetColumn(1, c1);
    r.SetColumn(2, c2);
    r.SetColumn(3, c3);
    return r;
  }

  constexpr float& operator()(int row, int col) {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return m[col * 4 + row];
  }
  constexpr float operator()(int row, int col) const {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return m[col * 4 + row];
  }

  constexpr Vec4 GetColumn(int col) const {
    return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
  }
  constexpr Vec4 GetRow(int row) const { return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)}; }
  constexpr void SetColumn(int col, Vec4 v) {
    for (int i = 0; i < 4; ++i) {
      (*this)(i, col) = v[i];
    }
  }
  constexpr void SetRow(int row, Vec4 v) {
    for (int i = 0; i < 4; ++i) {
      (*this)(row, i) = v[i];
    }
  }
  constexpr Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }

  constexpr Mat4 operator*(const Mat4& o) const {
    if (!std::is_constant_evaluated()) return Multiply(o);
    Mat4 r = Zero();
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) {
          sum += (*this)(row, k) * o(k, c);
        }
        r(row, c) = sum;
      }
    }
    return r;
  }

  constexpr Vec4 operator*(Vec4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
  }

  // Full projective transform, divides by w.
  constexpr Vec3 MultiplyPoint(Vec3 p) const {
    const Vec4 r = *this * Vec4(p, 1.0f);
    return Vec3{r.x, r.y, r.z} / r.w;
  }
  // Affine transform; ignores the bottom row.
  constexpr Vec3 MultiplyPoint3x4(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Direction transform; ignores translation.
  constexpr Vec3 MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  constexpr Mat4 Transpose() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        r(row, c) = (*this)(c, row);
      }
    }
    return r;
  }

  float Determinant() const;
  // General inverse; a singular matrix yields Zero().
  Mat4 Inverse() const;
  // Faster inverse for matrices whose bottom row is (0, 0, 0, 1).
  Mat4 InverseAffine() const;

  static constexpr Mat4 Translate(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
  }
  static constexpr Mat4 Scale(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
  }
  static Mat4 Rotate(Quat q);
  // Scale, then rotate, then translate.
  static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);

  // Left-handed view space (+Z forward) to GL clip space; near -> -1, far -> 1, w = view z.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
  // World to view for a camera at `eye` looking down +Z towards `target`.
  static Mat4 LookAtView(Vec3 eye, Vec3 target, Vec3 up = Vec3::Up());

  // Rotation from the Z and Y columns; shear and negative scale are lost.
  Quat ExtractRotation() const;
  // Column lengths, always positive.
  Vec3 ExtractScale() const;

 private:
  // The product a column at a time: every element still sums its four
  // products from zero in the same order, so the result is the same bits.
  Mat4 Multiply(const Mat4& o) const;
};

// Approximate, column by column.
constexpr bool operator==(const Mat4& a, const Mat4& b) {
  for (int c = 0; c < 4; ++c) {
    if (a.GetColumn(c) != b.GetColumn(c)) {
      return false;
    }
  }
  return true;
}
constexpr bool operator!=(const Mat4& a, const Mat4& b) { return !(a == b); }

}  // namespace ml
