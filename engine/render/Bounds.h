#pragma once
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace ml {

// Axis-aligned box given by its centre and half size.
struct Bounds {
  Vec3 center;
  Vec3 extents;

  static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.f; }
  bool Contains(Vec3 p) const {
    const Vec3 d = p - center;
    return Mathf::Abs(d.x) <= extents.x && Mathf::Abs(d.y) <= extents.y && Mathf::Abs(d.z) <= extents.z;
  }
  void Encapsulate(Vec3 p) { *this = FromMinMax(Vec3::Min(Min(), p), Vec3::Max(Max(), p)); }
  // The box around these bounds after an affine transform.
  Bounds Transformed(const Mat4& m) const {
    const Vec3 c = m.MultiplyPoint3x4(center);
    Vec3 e;
    for (int row = 0; row < 3; ++row)
      e[row] =
          Mathf::Abs(m(row, 0)) * extents.x + Mathf::Abs(m(row, 1)) * extents.y + Mathf::Abs(m(row, 2)) * extents.z;
    return {c, e};
  }
};

}  // namespace ml
