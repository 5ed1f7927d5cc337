/*
 * Draws and hit-tests a filled rectangle with a separate radius for each corner. Both paths first
 * pass the radii through FittedRadii, so drawing and pointer tests agree on the corner size for
 * any given rectangle. The radii are ordered x upper left, y upper right, z lower right, w lower
 * left.
 */
#include "engine/ui/ShapedImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/reflect/FieldVisitor.h"

namespace ml {
namespace {

constexpr float PI = 3.14159265358979f;

// The centre lies one radius inwards from both edges that meet at the corner.
struct Corner {
  Vec2 centre;
  float radius;
  float startAngle;  // radians; the arc runs a quarter turn counter-clockwise
};

}  // namespace

void ShapedImage::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("_cornerRadii", _cornerRadii);
}

void ShapedImage::SetCornerRadii(Vec4 radii) {
  _cornerRadii = radii;
  SetVerticesDirty();
}

// Negative radii count as 0. When two corners need more than their shared edge, all four shrink by
// the factor of the tightest edge, which keeps their proportions: radii of 60 in a 100 by 80
// rectangle need 120 along the height, so each becomes 60 * 80 / 120 = 40.
Vec4 ShapedImage::FittedRadii(const Rect& rect) const {
  const Vec4 r{std::max(_cornerRadii.x, 0.f), std::max(_cornerRadii.y, 0.f), std::max(_cornerRadii.z, 0.f),
               std::max(_cornerRadii.w, 0.f)};
  float scale = 1.f;
  auto fit = [&scale](float a, float b, float length) {
    if (a + b > length && a + b > 0) scale = std::min(scale, length / (a + b));
  };
  fit(r.x, r.y, rect.width);   // top edge
  fit(r.w, r.z, rect.width);   // bottom edge
  fit(r.x, r.w, rect.height);  // left edge
  fit(r.y, r.z, rect.height);  // right edge
  return {r.x * scale, r.y * scale, r.z * scale, r.w * scale};
}

// The outline is convex, so a fan of triangles (quads with one point
// doubled) from the middle covers it once: no overlaps to darken a
// see-through colour.
void ShapedImage::Populate(const Rect& rect, UiMesh& mesh) {
  const Vec4 r = FittedRadii(rect);
  const float left = rect.x, right = rect.XMax(), bottom = rect.y, top = rect.YMax();
  // Counter-clockwise from the upper right corner, each arc a quarter turn.
  const Corner corners[4] = {{{right - r.y, top - r.y}, r.y, 0},
                             {{left + r.x, top - r.x}, r.x, PI / 2},
                             {{left + r.w, bottom + r.w}, r.w, PI},
                             {{right - r.z, bottom + r.z}, r.z, 3 * PI / 2}};
  std::vector<Vec2> outline;
  for (const Corner& c : corners) {
    // A square corner adds a single point, the corner itself, as its centre coincides with it.
    const int steps = c.radius > 0 ? SEGMENTS_PER_CORNER : 0;
    for (int i = 0; i <= steps; ++i) {
      const float a = c.startAngle + (PI / 2) * (steps ? float(i) / steps : 0.f);
      outline.push_back(c.centre + Vec2{std::cos(a), std::sin(a)} * c.radius);
    }
  }
  const Vec2 middle = rect.Center();
  const Vec2 uv{0.5f, 0.5f};
  for (size_t i = 0; i < outline.size(); ++i) {
    // The modulo joins the last point back to the first and closes the outline.
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    mesh.AddQuad({middle, a, b, b}, {uv, uv, uv, uv}, _color);
  }
}

bool ShapedImage::HitTest(Vec2 p, const Rect& rect) const {
  if (!rect.Contains(p)) return false;
  const Vec4 r = FittedRadii(rect);
  // Listed clockwise from the upper left, unlike in Populate; leftSide and topSide below must keep
  // this order. The start angle is not read here.
  const Corner corners[4] = {{{rect.x + r.x, rect.YMax() - r.x}, r.x, 0},
                             {{rect.XMax() - r.y, rect.YMax() - r.y}, r.y, 0},
                             {{rect.XMax() - r.z, rect.y + r.z}, r.z, 0},
                             {{rect.x + r.w, rect.y + r.w}, r.w, 0}};
  const bool leftSide[4] = {true, false, false, true};
  const bool topSide[4] = {true, true, false, false};
  for (int i = 0; i < 4; ++i) {
    const Corner& c = corners[i];
    if (c.radius <= 0) continue;
    const bool beyondX = leftSide[i] ? p.x < c.centre.x : p.x > c.centre.x;
    const bool beyondY = topSide[i] ? p.y > c.centre.y : p.y < c.centre.y;
    // Only points past the centre on both axes lie in the corner's square, where the arc cuts.
    // With radius 20 at the upper left of a 100 by 100 rectangle from the origin, the centre is
    // (20, 80); the point (5, 95) is about 21.2 away and misses.
    if (beyondX && beyondY && (p - c.centre).Magnitude() > c.radius) return false;
  }
  return true;
}

}  // namespace ml
