#include "engine/ui/ShapedImage.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/FieldVisitor.h"

namespace ml {
namespace {

constexpr float PI = 3.14159265358979f;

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

void ShapedImage::Populate(const Rect& rect, UiMesh& mesh) {
  const Vec4 r = FittedRadii(rect);
  const float left = rect.x, right = rect.XMax(), bottom = rect.y, top = rect.YMax();
  const Vec2 uv{0.5f, 0.5f};
  const Vec2 uvs[4] = {uv, uv, uv, uv};
  auto quad = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) { mesh.AddQuad({a, b, c, d}, uvs, _color); };
  // The body: a polygon through the eight points where the arcs meet the
  // edges, cut into three quads.
  const float topL = left + r.x, topR = right - r.y, botR = right - r.z, botL = left + r.w;
  const float leftT = top - r.x, leftB = bottom + r.w, rightT = top - r.y, rightB = bottom + r.z;
  quad({left, leftB}, {left, leftT}, {topL, top}, {botL, bottom});
  quad({botL, bottom}, {topL, top}, {topR, top}, {botR, bottom});
  quad({botR, bottom}, {topR, top}, {right, rightT}, {right, rightB});
  // Each corner: triangles (quads with one point doubled) from the corner's
  // centre along its arc, filling between the arc and the polygon's diagonal.
  const Corner corners[4] = {
      {{topL, leftT}, r.x, PI / 2}, {{topR, rightT}, r.y, 0}, {{botR, rightB}, r.z, -PI / 2}, {{botL, leftB}, r.w, PI}};
  for (const Corner& c : corners) {
    if (c.radius <= 0) continue;
    for (int i = 0; i < SEGMENTS_PER_CORNER; ++i) {
      const float a0 = c.startAngle + (PI / 2) * i / SEGMENTS_PER_CORNER;
      const float a1 = c.startAngle + (PI / 2) * (i + 1) / SEGMENTS_PER_CORNER;
      const Vec2 p0 = c.centre + Vec2{std::cos(a0), std::sin(a0)} * c.radius;
      const Vec2 p1 = c.centre + Vec2{std::cos(a1), std::sin(a1)} * c.radius;
      quad(c.centre, p0, p1, p1);
    }
  }
}

bool ShapedImage::HitTest(Vec2 p, const Rect& rect) const {
  if (!rect.Contains(p)) return false;
  const Vec4 r = FittedRadii(rect);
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
    if (beyondX && beyondY && (p - c.centre).Magnitude() > c.radius) return false;
  }
  return true;
}

}  // namespace ml
