#pragma once
#include "engine/math/Vec4.h"
#include "engine/ui/UiMesh.h"

namespace ml {

// Where a picture's corners sit in its texture.
struct UvBox {
  Vec2 lowerLeft{0, 1};
  Vec2 upperRight{1, 0};
  Vec2 At(Vec2 n) const {
    return {lowerLeft.x + (upperRight.x - lowerLeft.x) * n.x, lowerLeft.y + (upperRight.y - lowerLeft.y) * n.y};
  }
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

namespace ImageGeometry {

// Nine-slice: `border` (left, bottom, right, top) in UI units, `uvBorder`
// the same edges as fractions of the picture. Borders larger than the rect
// shrink in proportion.
void Sliced(const Rect& rect, const UvBox& uv, Vec4 border, Vec4 uvBorder, bool fillCenter, Color color, UiMesh& mesh);
// The part of `rect` shown at `amount` (0..1) of a fill from `origin` (see
// Image for the origins of each method).
void Filled(const Rect& rect, const UvBox& uv, FillMethod method, int origin, bool clockwise, float amount, Color color,
            UiMesh& mesh);
// `rect` shrunk around its centre to the aspect `size.x / size.y`.
Rect FitAspect(const Rect& rect, Vec2 size);

}  // namespace ImageGeometry
}  // namespace ml
