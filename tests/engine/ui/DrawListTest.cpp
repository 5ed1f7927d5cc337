/*
 * Builds small canvases, runs a UI update and checks what lands in the draw list: quads with their
 * colours and positions, batches, canvas order and clips. Image fills are measured on the mesh
 * itself, without an update. A scene change shows in the list only after the next Update, so the
 * tests call it before they read. Four vertices in a row make one quad, and the helpers step
 * through them on that basis.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace ml::test {
namespace {

// Looks at the first of the quad's four corners, which is enough here because each image has a
// single colour.
float QuadAlpha(const UiDrawList& list, size_t quad) { return list.Vertices()[quad * 4].color.a; }

TEST(UiDrawList, GroupAlphaMultipliesDownAndTransparentQuadsAreLeftOut) {
  UiTestWorld w;
  RectTransform& window = UiTestWorld::Centered(w.canvas, "Window", {0, 0}, {800, 800});
  window.GetSceneObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  window.GetSceneObject().AddComponent<Image>()->SetColor({1, 0, 0, 0.8f});
  RectTransform& inner = UiTestWorld::Centered(&window.GetSceneObject(), "Inner", {0, 0}, {100, 100});
  inner.GetSceneObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  inner.GetSceneObject().AddComponent<Image>();
  RectTransform& free = UiTestWorld::Centered(&inner.GetSceneObject(), "Free", {0, 0}, {10, 10});
  auto* freeGroup = free.GetSceneObject().AddComponent<CanvasGroup>();
  freeGroup->SetIgnoreParentGroups(true);
  free.GetSceneObject().AddComponent<Image>();

  w.ui.Update();
  const UiDrawList& list = w.ui.DrawList();
  ASSERT_EQ(list.QuadCount(), 3u);
  // Parents come before children. Window: 0.8 * 0.5 = 0.4. Inner: 1 * 0.5 * 0.5 = 0.25. Free stays
  // at 1 because its group ignores both groups above it.
  EXPECT_FLOAT_EQ(QuadAlpha(list, 0), 0.4f);
  EXPECT_FLOAT_EQ(QuadAlpha(list, 1), 0.25f);
  EXPECT_FLOAT_EQ(QuadAlpha(list, 2), 1.f);
  // Screen pixels: the window is centred on the screen.
  EXPECT_EQ(list.Vertices()[0].position, (Vec2{140, 560}));
  // Vertex 2 is the corner opposite vertex 0, so it lies 800 further along both axes.
  EXPECT_EQ(list.Vertices()[2].position, (Vec2{940, 1360}));
  ASSERT_EQ(list.Batches().size(), 1u);  // one texture, one clip: one batch

  // Window and Inner both multiply down to 0 and drop out; Free still ignores its parents and is
  // the one quad left.
  window.GetSceneObject().GetComponent<CanvasGroup>()->SetAlpha(0);
  w.ui.Update();
  EXPECT_EQ(w.ui.DrawList().QuadCount(), 1u);
}

TEST(UiDrawList, CanvasesDrawBySortingOrderAndMasksClip) {
  UiTestWorld w;
  SceneObject* front = SceneObject::Create("Front");
  front->AddComponent<Canvas>()->SetSortingOrder(5);
  UiTestWorld::Centered(front, "A", {0, 0}, {10, 10}).GetSceneObject().AddComponent<Image>();
  RectTransform& pager = UiTestWorld::Centered(w.canvas, "Pager", {0, 0}, {200, 200});
  pager.GetSceneObject().AddComponent<RectMask2D>();
  UiTestWorld::Centered(&pager.GetSceneObject(), "B", {0, 0}, {10, 10}).GetSceneObject().AddComponent<Image>();

  w.ui.Update();
  const UiDrawList& list = w.ui.DrawList();
  ASSERT_EQ(list.Canvases().size(), 2u);
  EXPECT_EQ(list.Canvases()[0].canvas, w.canvas->GetComponent<Canvas>()->Id());
  EXPECT_EQ(list.Canvases()[1].sortingOrder, 5);
  // Pager has no image of its own, so the first batch of its canvas is B's. The clip is Pager's
  // box in screen pixels: 540 - 100 = 440 and 960 - 100 = 860.
  const UiDrawBatch& clipped = list.Batches()[list.Canvases()[0].firstBatch];
  EXPECT_TRUE(clipped.clipped);
  ExpectRectNear(clipped.clip, {440, 860, 200, 200});
}

// Area covered by a mesh, from its triangles (0-1-2 and 2-3-0 per quad).
float MeshArea(const UiMesh& mesh) {
  // Half the cross product of two edges; the absolute value makes the winding irrelevant.
  auto tri = [](Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  };
  float area = 0;
  for (size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
    const auto& v = mesh.vertices;
    area += tri(v[i].position, v[i + 1].position, v[i + 2].position) +
            tri(v[i + 2].position, v[i + 3].position, v[i].position);
  }
  return area;
}

TEST(Image, FilledImagesCoverTheirFillAmount) {
  UiTestWorld w;
  RectTransform& rt = UiTestWorld::Centered(w.canvas, "Fill", {0, 0}, {200, 100});
  auto* image = rt.GetSceneObject().AddComponent<Image>();
  image->SetType(ImageType::Filled);
  const struct {
    FillMethod method;
    int origin;
    float amount;
  } cases[] = {{FillMethod::Horizontal, 0, 0.3f}, {FillMethod::Vertical, 1, 0.75f}, {FillMethod::Radial90, 0, 0.5f},
               {FillMethod::Radial180, 2, 0.5f},  {FillMethod::Radial360, 0, 0.5f}, {FillMethod::Radial360, 3, 1.f},
               {FillMethod::Radial360, 0, 0.f}};
  for (const auto& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    // Radial fills must follow the box's shape: Radial90 at 0.5 has to cover 10000 of 20000, while
    // a true 45 degree cut from a corner of a 200 by 100 box would split it into 5000 and 15000.
    EXPECT_NEAR(MeshArea(image->MeshFor(rt.GetRect())), 200 * 100 * c.amount, 1.f)
        << int(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
  image->SetFillAmount(2.f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.f);
}

}  // namespace
}  // namespace ml::test
