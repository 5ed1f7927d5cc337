#pragma once
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace ml {

// Geometry of one graphic in its own local space: quads of four vertices.
struct UiMesh {
  std::vector<UiVertex> vertices;

  void Clear() { vertices.clear(); }
  size_t QuadCount() const { return vertices.size() / 4; }
  // Lower left, upper left, upper right, lower right.
  void AddQuad(const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color color) {
    for (int i = 0; i < 4; ++i) vertices.push_back({pos[i], uv[i], color});
  }
  // An axis-aligned quad with uv rectangle (u0, v0) at its lower left and
  // (u1, v1) at its upper right.
  void AddRect(const Rect& r, Vec2 uvLowerLeft, Vec2 uvUpperRight, Color color) {
    AddQuad({r.Min(), {r.x, r.YMax()}, r.Max(), {r.XMax(), r.y}},
            {uvLowerLeft, {uvLowerLeft.x, uvUpperRight.y}, uvUpperRight, {uvUpperRight.x, uvLowerLeft.y}}, color);
  }
};

}  // namespace ml
