/*
 * Builds the quads for sliced and partly filled images. Filled shapes are worked out in a unit
 * square with y up, and the same point is then mapped into both the rectangle and the texture box,
 * so a fill uncovers the picture instead of squeezing it. The radial methods differ in centre,
 * start angle and span, and share Sector, which fans triangles out to the square's edge. Functions
 * append to the mesh and leave clearing it to the caller.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ml::ImageGeometry {
namespace {

constexpr float DEG = 3.14159265358979f / 180.f;

Vec2 Dir(float degrees) { return {std::cos(degrees * DEG), std::sin(degrees * DEG)}; }

// Where a ray from `c` inside the unit square leaves it.
Vec2 ExitPoint(Vec2 c, Vec2 d) {
  // The nearest edge wins: from (0.5, 0.5) heading right, t is 0.5 and the exit is (1, 0.5). The
  // thresholds matter for centres on an edge: the cosine of 90 degrees comes out as a tiny
  // negative number, which from x = 0 would otherwise give t = 0 and collapse the sector.
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return c + d * t;
}

float Wrap360(float a) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
  a = std::fmod(a, 360.f);
  return a < 0 ? a + 360.f : a;
}

void Emit(const Rect& rect, const UvBox& uv, Color color, Vec2 a, Vec2 b, Vec2 c, UiMesh& mesh) {
  // The third corner is repeated to pass a triangle as a quad.
  const Vec2 n[4] = {a, b, c, c};
  Vec2 pos[4], tex[4];
  for (int i = 0; i < 4; ++i) {
    pos[i] = rect.PointAt(n[i]);
    tex[i] = uv.At(n[i]);
  }
  mesh.AddQuad(pos, tex, color);
}

// A sector of the unit square around `c`, from `start` degrees turning by
// `sweep` (negative: clockwise), drawn as a triangle fan.
void Sector(const Rect& rect, const UvBox& uv, Color color, Vec2 c, float start, float sweep, UiMesh& mesh) {
  if (std::fabs(sweep) < 1e-4f) return;
  struct Point {
    float along;
    Vec2 p;
  };
  std::vector<Point> points;
  points.push_back({0, ExitPoint(c, Dir(start))});
  const std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};
  for (Vec2 k : corners) {
    const Vec2 d = k - c;
    // A centre lying on a corner has no direction to it, and the fan already starts there.
    if (d.SqrMagnitude() < 1e-8f) continue;
    const float angle = std::atan2(d.y, d.x) / DEG;
    // Degrees turned from the start in the sweep's own direction, so one range test serves both.
    // From -90 sweeping -180 around the middle, the left corners lie at 45 and 135 and are kept;
    // the right ones, at 225 and 315, drop out.
    const float along = sweep < 0 ? Wrap360(start - angle) : Wrap360(angle - start);
    if (along > 1e-4f && along < std::fabs(sweep) - 1e-4f) points.push_back({along, k});
  }
  points.push_back({std::fabs(sweep), ExitPoint(c, Dir(start + sweep))});
  // The first and last points are the sector's ends and stay put; just the corners between them
  // need ordering.
  std::sort(points.begin() + 1, points.end() - 1, [](const Point& a, const Point& b) { return a.along < b.along; });
  for (size_t i = 0; i + 1 < points.size(); ++i) Emit(rect, uv, color, c, points[i].p, points[i + 1].p, mesh);
}

}  // namespace

Rect FitAspect(const Rect& rect, Vec2 size) {
  if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float aspect = size.x / size.y;
  Rect r = rect;
  // A square picture in a 200 by 100 rectangle becomes 100 wide and moves right by 50 to stay
  // centred.
  if (rect.width / rect.height > aspect) {
    r.width = rect.height * aspect;
    r.x += (rect.width - r.width) * 0.5f;
  } else {
    r.height = rect.width / aspect;
    r.y += (rect.height - r.height) * 0.5f;
  }
  return r;
}

void Sliced(const Rect& rect, const UvBox& uv, Vec4 border, Vec4 uvBorder, bool fillCenter, Color color, UiMesh& mesh) {
  float l = border.x, b = border.y, r = border.z, t = border.w;
  // Borders wider than the rectangle shrink in proportion: 30 and 30 in a width of 40 become 20
  // and 20. The texture borders are not scaled, so corners shrink whole instead of being cropped.
  if (l + r > rect.width && l + r > 0) {
    const float k = rect.width / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > rect.height && b + t > 0) {
    const float k = rect.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {rect.x, rect.x + l, rect.XMax() - r, rect.XMax()};
  const float ys[4] = {rect.y, rect.y + b, rect.YMax() - t, rect.YMax()};
  const float us[4] = {0, uvBorder.x, 1 - uvBorder.z, 1};
  const float vs[4] = {0, uvBorder.y, 1 - uvBorder.w, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // Skips cells without area, such as those of a zero border or a middle squeezed out above.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      const Rect cell = Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
      mesh.AddRect(cell, uv.At({us[i], vs[j]}), uv.At({us[i + 1], vs[j + 1]}), color);
    }
  }
}

void Filled(const Rect& rect, const UvBox& uv, FillMethod method, int origin, bool clockwise, float amount, Color color,
            UiMesh& mesh) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0) return;
  switch (method) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      const int axis = method == FillMethod::Horizontal ? 0 : 1;
      Vec2 lo{0, 0}, hi{1, 1};
      // Origin 1 fills from the far end: amount 0.25 covers 0.75 to 1. Other values fill from the
      // near end.
      if (origin == 1)
        lo[axis] = 1 - amount;
      else
        hi[axis] = amount;
      mesh.AddRect(Rect::MinMax(rect.PointAt(lo), rect.PointAt(hi)), uv.At(lo), uv.At(hi), color);
      return;
    }
    case FillMethod::Radial90: {
      static const Vec2 centers[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float starts[4] = {0, -90, 180, 90};
      const int o = std::clamp(origin, 0, 3);
      const float a = starts[o];
      // Both directions cover the same quarter when full; clockwise starts at its other end and
      // turns back. For origin 0 that is from 90 degrees down towards 0.
      Sector(rect, uv, color, centers[o], clockwise ? a + 90 : a, (clockwise ? -90.f : 90.f) * amount, mesh);
      return;
    }
    case FillMethod::Radial180: {
      static const Vec2 centers[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float starts[4] = {0, -90, 180, 90};
      const int o = std::clamp(origin, 0, 3);
      const float a = starts[o];
      Sector(rect, uv, color, centers[o], clockwise ? a + 180 : a, (clockwise ? -180.f : 180.f) * amount, mesh);
      return;
    }
    case FillMethod::Radial360: {
      static const float starts[4] = {-90, 0, 90, 180};
      const float a = starts[std::clamp(origin, 0, 3)];
      Sector(rect, uv, color, {0.5f, 0.5f}, a, (clockwise ? -360.f : 360.f) * amount, mesh);
      return;
    }
  }
}

}  // namespace ml::ImageGeometry
