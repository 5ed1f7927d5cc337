#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollSnap.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace ml::test {
namespace {

struct Pager {
  UiTestWorld w;
  ScrollSnap* snap = nullptr;
  SceneObject* page = nullptr;  // template: a page with a button in it

  Pager() {
    RectTransform& view = UiTestWorld::Centered(w.canvas, "Pager", {}, {800, 600});
    view.GetSceneObject().AddComponent<RectMask2D>();
    view.GetSceneObject().AddComponent<Image>();
    RectTransform& content = UiTestWorld::Centered(&view.GetSceneObject(), "Content", {}, {0, 0});
    snap = view.GetSceneObject().AddComponent<ScrollSnap>();
    snap->SetContent(&content);
    page = w.engine.GetWorld().CreateTemplateObject("Page");
    RectTransform::Require(*page);
    SceneObject* cell = SceneObject::Create("Cell", &page->GetTransform());
    RectTransform::Require(*cell).SetSizeDelta({200, 200});
    cell->AddComponent<Image>();
    cell->AddComponent<Button>();
  }
};

TEST(ScrollSnap, PagesAreAddedFromTheTemplateAndRemovedFromTheFront) {
  Pager p;
  for (int i = 0; i < 3; ++i) ASSERT_NE(p.snap->AddPage(*p.page), nullptr);
  EXPECT_EQ(p.snap->PageCount(), 3);
  p.w.ui.Layout();
  // Side by side, one pager width apart.
  EXPECT_NEAR(p.snap->GetPage(1)->GetTransform().Position().x - p.snap->GetPage(0)->GetTransform().Position().x, 800,
              0.01f);

  p.snap->GoToPage(2, false);
  SceneObject* first = &p.snap->GetPage(0)->GetSceneObject();
  const ObjectId firstId = first->Id();
  p.snap->RemoveFrontPage();
  EXPECT_EQ(p.snap->PageCount(), 2);
  EXPECT_EQ(p.snap->CurrentPage(), 1);  // still showing the same page
  EXPECT_NE(&p.snap->GetPage(0)->GetSceneObject(), first);
  while (p.snap->PageCount() > 0) p.snap->RemoveFrontPage();
  p.snap->RemoveFrontPage();  // on an empty pager: nothing
  EXPECT_EQ(p.snap->PageCount(), 0);
  p.w.engine.RunFrames(1);
  EXPECT_FALSE(Object::IsAlive(firstId));
}

TEST(ScrollSnap, SwipeSnapsToTheNextPageAndShortDragsSnapBack) {
  Pager p;
  for (int i = 0; i < 3; ++i) p.snap->AddPage(*p.page);
  int clicks = 0;
  p.snap->GetPage(0)->GetTransform().GetChild(0)->GetSceneObject().GetComponent<Button>()->onClick.AddListener(
      [&] { ++clicks; });
  p.w.engine.RunFrames(1);

  // A slow swipe to the left over a fifth of the page: next page. The swipe
  // began on a button, which must not click.
  p.w.Drag({640, 960}, {480, 960}, 10);
  EXPECT_EQ(p.snap->CurrentPage(), 1);
  EXPECT_EQ(clicks, 0);
  p.w.engine.RunFrames(60);
  EXPECT_NEAR(p.snap->ScrollPosition(), 1.f, 1e-3f);
  EXPECT_FALSE(p.snap->IsMoving());

  // A small, slow drag returns to the same page.
  p.w.Drag({540, 960}, {560, 960}, 20);
  p.w.engine.RunFrames(60);
  EXPECT_EQ(p.snap->CurrentPage(), 1);
  EXPECT_NEAR(p.snap->ScrollPosition(), 1.f, 1e-3f);

  // Swipes never run past the last page.
  for (int i = 0; i < 3; ++i) {
    p.w.Drag({800, 960}, {300, 960}, 5);
    p.w.engine.RunFrames(60);
  }
  EXPECT_EQ(p.snap->CurrentPage(), 2);
}

}  // namespace
}  // namespace ml::test
