/*
 * Holds a rectangle as a corner and a size, with y growing upwards, and derives corners, centre
 * and inner points from them.
 */
#pragma once
#include "engine/math/Vec2.h"

namespace ml {

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float xIn, float yIn, float w, float h) : x(xIn), y(yIn), width(w), height(h) {}
  static constexpr Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  // All four edges count as inside, so two rectangles that touch both contain the points they
  // share.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  // Point at normalized coordinates (0, 0) = lower left, (1, 1) = upper right.
  constexpr Vec2 PointAt(Vec2 n) const { return {x + width * n.x, y + height * n.y}; }
  static Rect Intersect(const Rect& a, const Rect& b) {
    const Vec2 lo = Vec2::Max(a.Min(), b.Min());
    // Clamping to `lo` gives rectangles that don't meet a size of zero instead of a negative one:
    // x spans 0..10 and 20..30 give width 0 at x = 20.
    const Vec2 hi = Vec2::Max(lo, Vec2::Min(a.Max(), b.Max()));
    return MinMax(lo, hi);
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace ml
