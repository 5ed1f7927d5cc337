#pragma once
#include "engine/math/Mat4.h"
#include "engine/math/Vec4.h"
#include "engine/render/Bounds.h"

namespace ml {

// The six planes of a view-projection, for culling boxes.
struct Frustum {
  Vec4 planes[6];

  explicit Frustum(const Mat4& viewProj) {
    const Vec4 r0 = viewProj.GetRow(0), r1 = viewProj.GetRow(1), r2 = viewProj.GetRow(2), r3 = viewProj.GetRow(3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }

  // False only when the box is wholly outside one plane.
  bool Intersects(const Bounds& b) const {
    for (const Vec4& p : planes) {
      const float reach = Mathf::Abs(p.x) * b.extents.x + Mathf::Abs(p.y) * b.extents.y + Mathf::Abs(p.z) * b.extents.z;
      if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w + reach < 0) return false;
    }
    return true;
  }
};

}  // namespace ml
