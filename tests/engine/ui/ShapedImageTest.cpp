#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ShapedImage.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace ml::test {
namespace {

constexpr float PI = 3.14159265f;

// The area the quads cover (each quad a possibly degenerate quadrilateral).
float Area(const UiMesh& mesh) {
  float total = 0;
  for (size_t q = 0; q < mesh.QuadCount(); ++q) {
    const UiVertex* v = &mesh.vertices[q * 4];
    float twice = 0;
    for (int i = 0; i < 4; ++i) {
      const Vec2 a = v[i].position, b = v[(i + 1) % 4].position;
      twice += a.x * b.y - b.x * a.y;
    }
    total += std::abs(twice) / 2;
  }
  return total;
}

struct Shaped {
  UiTestWorld w;
  ShapedImage* image;
  Rect rect{0, 0, 200, 100};
  explicit Shaped(Vec4 radii) {
    image = UiTestWorld::Centered(w.canvas, "Tab", {0, 0}, {200, 100}).GetSceneObject().AddComponent<ShapedImage>();
    image->SetCornerRadii(radii);
  }
};

TEST(ShapedImage, FillsItsOutlineWithRoundedCornersOfTheirOwnRadii) {
  const struct {
    Vec4 radii;  // upper left, upper right, lower right, lower left
    float cut;   // area the corners take off the rectangle
  } cases[] = {
      {{0, 0, 0, 0}, 0},
      {{20, 20, 0, 0}, 2 * (1 - PI / 4) * 400},
      {{20, 20, 20, 20}, 4 * (1 - PI / 4) * 400},
      // Too round for the height: each pair of radii shrinks to fit (50 each).
      {{300, 300, 300, 300}, 4 * (1 - PI / 4) * 2500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radii.x);
    Shaped s(c.radii);
    const UiMesh& mesh = s.image->MeshFor(s.rect);
    // The arcs are drawn as chords: a little less than the true circle.
    EXPECT_NEAR(Area(mesh), 200 * 100 - c.cut, 0.02f * 200 * 100);
    for (const UiVertex& v : mesh.vertices) EXPECT_TRUE(s.rect.Contains(v.position));
  }
}

TEST(ShapedImage, TakesHitsOnlyInsideItsOutline) {
  Shaped tab({30, 30, 0, 0});
  const struct {
    Vec2 at;
    bool hit;
  } cases[] = {
      {{100, 50}, true}, {{2, 98}, false}, {{198, 98}, false}, {{10, 90}, true},
      {{2, 2}, true},    {{198, 2}, true}, {{30, 99}, true},   {{-1, 50}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(tab.image->HitTest(c.at, tab.rect), c.hit) << c.at.x << "," << c.at.y;
}

}  // namespace
}  // namespace ml::test
