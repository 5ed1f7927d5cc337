/*
 * Compares the layout the running UI system keeps up to date with the one a newly made pass
 * computes for the same scene. Each parameterized case builds a laid-out Hud, applies one change,
 * lays out again and copies the placements; the new pass then writes into the same live objects
 * and a second copy is compared with the first. The copies hold values, not references, because
 * that second pass overwrites what the first one left. The last test lets whole engine frames do
 * the work and also looks at the change marks on the transforms.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiLayoutPass.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace ml::test {
namespace {

// Everything the layout decides, for every rectangle in the scene.
struct Placement {
  std::string name;
  Rect rect;
  Vec3 local;
  Vec2 anchored;
  // Exact comparison with no tolerance, so even a rounding difference between the two layouts
  // counts. The local z is left out.
  bool operator==(const Placement& o) const {
    return name == o.name && rect == o.rect && local.x == o.local.x && local.y == o.local.y &&
           anchored.x == o.anchored.x && anchored.y == o.anchored.y;
  }
};

// Lets gtest print a readable list when snapshots differ. The anchored position is compared but
// not printed, so two entries that read alike can still be unequal.
std::ostream& operator<<(std::ostream& os, const Placement& p) {
  return os << p.name << " rect(" << p.rect.x << ", " << p.rect.y << ", " << p.rect.width << ", " << p.rect.height
            << ") local(" << p.local.x << ", " << p.local.y << ")";
}

// A HUD with a safe area, a stretched panel holding a grid of cells, a
// hidden window with its own safe area, a nested canvas and a world-space
// board: the kinds of trees the game's windows are.
struct Hud {
  // As wide as the 1080 reference, so the canvas scale is 1 and the sizes below are also pixels.
  UiTestWorld w{{1080, 2340}};
  SceneObject* safe = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* grid = nullptr;
  std::vector<RectTransform*> cells;
  RectTransform* text = nullptr;
  SceneObject* window = nullptr;
  RectTransform* windowButton = nullptr;
  SceneObject* nested = nullptr;
  RectTransform* nestedChild = nullptr;
  RectTransform* board = nullptr;

  Hud() {
    // Leaves 90 free at the bottom and 2340 - 90 - 2200 = 50 at the top, so an offset mistake
    // cannot hide behind symmetry.
    w.platform.SetSafeArea({0, 90, 1080, 2200});
    safe = SceneObject::Create("Safe", &w.canvas->GetTransform());
    safe->AddComponent<SafeArea>();
    // Stretched over the safe area less the size delta: 1080 - 40 = 1040 wide and 2200 - 200 =
    // 2000 high.
    panel = &UiTestWorld::Element(safe, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -200});
    grid = &UiTestWorld::Element(&panel->GetSceneObject(), "Grid", {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 600});
    grid->GetSceneObject().AddComponent<GridLayoutGroup>()->SetCellSize({200, 150});
    const char* names[] = {"Cell0", "Cell1", "Cell2", "Cell3"};
    for (const char* name : names) {
      RectTransform& cell = UiTestWorld::Centered(&grid->GetSceneObject(), name, {}, {10, 10});
      // Stretched over its cell, so whatever the grid does to a cell has to reach one level
      // further down.
      UiTestWorld::Element(&cell.GetSceneObject(), "Icon", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20});
      cells.push_back(&cell);
    }
    text = &UiTestWorld::Centered(&panel->GetSceneObject(), "Text", {0, -300}, {400, 90});

    window = SceneObject::Create("Window", &w.canvas->GetTransform());
    RectTransform::Require(*window).StretchToParent();
    SceneObject* windowSafe = SceneObject::Create("WindowSafe", &window->GetTransform());
    windowSafe->AddComponent<SafeArea>();
    windowButton = &UiTestWorld::Element(windowSafe, "Button", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 120}, {600, 180});
    // Hidden before the first layout below, so no pass has run while the window was active.
    window->SetActive(false);

    nested = SceneObject::Create("Nested", &w.canvas->GetTransform());
    RectTransform::Require(*nested).StretchToParent();
    nested->AddComponent<Canvas>();
    nestedChild = &UiTestWorld::Element(nested, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 160});

    SceneObject* boardObj = SceneObject::Create("Board");
    boardObj->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    board = &RectTransform::Require(*boardObj);
    board->SetSizeDelta({300, 200});
    UiTestWorld::Element(boardObj, "Price", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-10, -10});
    // Settles the tree, so a test's change is the only thing left for the next layout to handle.
    w.ui.Layout();
  }

  // Depth first, parents before children. Objects without a RectTransform add no entry but their
  // children are still visited, and inactive objects are not filtered out. Snapshots compare by
  // position, so a new sibling order alone makes them differ.
  static void Collect(const SceneObject& o, std::vector<Placement>& out) {
    if (const auto* rt = o.GetComponent<RectTransform>())
      out.push_back({o.Name(), rt->LastRect(), rt->GetTransform().LocalPosition(), rt->AnchoredPosition()});
    for (const auto& c : o.Children()) Collect(*c, out);
  }
  static std::vector<Placement> Snapshot() {
    std::vector<Placement> out;
    // Goes through the roots, not just the canvas: the board has no parent, and one change turns
    // the nested canvas into a root.
    World::Current().ForEachLoadedRoot([&](SceneObject& root) {
      Collect(root, out);
      return true;
    });
    return out;
  }
};

// The name becomes part of the gtest test name, so it must be unique and hold only letters, digits
// or underscores.
struct Change {
  const char* name;
  std::function<void(Hud&)> apply;
};

class LayoutAfterAChange : public ::testing::TestWithParam<Change> {};

// Whatever changed, the layout that follows places every rectangle exactly
// where laying out the whole scene from scratch would.
TEST_P(LayoutAfterAChange, MatchesALayoutFromScratch) {
  Hud hud;
  const std::vector<Placement> before = hud.Snapshot();
  GetParam().apply(hud);
  hud.w.ui.Layout();
  const std::vector<Placement> incremental = hud.Snapshot();
  // Without this, a change that had no effect would pass the comparison below trivially.
  EXPECT_NE(incremental, before) << "the change should move something";
  UiLayoutPass fromScratch;
  fromScratch.Run();
  EXPECT_EQ(incremental, hud.Snapshot());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutAfterAChange,
    ::testing::Values(
        Change{"PanelResized",
               [](Hud& h) {
                 h.panel->SetSizeDelta({-100, -300});
               }},
        Change{"PivotMoved",
               [](Hud& h) {
                 h.text->SetPivot({0, 1});
               }},
        Change{"AnchorsMoved",
               [](Hud& h) {
                 h.nestedChild->SetAnchors({0, 1}, {1, 1});
               }},
        Change{"TransformMovedByATween",
               [](Hud& h) {
                 // Goes around the RectTransform setters, so the layout has to notice a move made
                 // on the Transform itself.
                 h.text->GetTransform().SetLocalPosition({50, -250, 0});
               }},
        Change{"ScreenResized",
               [](Hud& h) {
                 // The scale goes from 1 to 1440 / 1080, so the canvas stays 1080 units wide while
                 // its height drops from 2340 to 2560 * 1080 / 1440 = 1920.
                 h.w.platform.SetScreenSize({1440, 2560});
               }},
        Change{"SafeAreaChanged",
               [](Hud& h) {
                 h.w.platform.SetSafeArea({0, 0, 1080, 2340});
               }},
        Change{"WindowShown", [](Hud& h) { h.window->SetActive(true); }},
        Change{"WindowShownAfterTheSafeAreaChangedWhileHidden",
               [](Hud& h) {
                 // The window is laid out once while shown, so it holds a placement for the old
                 // safe area that must not survive the change made while it is hidden.
                 h.window->SetActive(true);
                 h.w.ui.Layout();
                 h.window->SetActive(false);
                 h.w.ui.Layout();
                 h.w.platform.SetSafeArea({40, 120, 1000, 2100});
                 h.w.ui.Layout();
                 h.window->SetActive(true);
               }},
        Change{"ElementMovedWhileItsWindowWasHidden",
               [](Hud& h) {
                 // A layout runs between the move and the showing; the move must not be forgotten
                 // by a pass that meets it in a hidden window.
                 h.windowButton->SetAnchoredPosition({0, 400});
                 h.w.ui.Layout();
                 h.window->SetActive(true);
               }},
        Change{"GridCellHidden", [](Hud& h) { h.cells[1]->GetSceneObject().SetActive(false); }},
        Change{"GridCellDestroyed", [](Hud& h) { Destroy(&h.cells[0]->GetSceneObject()); }},
        Change{"GridCellReordered", [](Hud& h) { h.cells[3]->GetTransform().SetAsFirstSibling(); }},
        Change{"GridCellAdded",
               [](Hud& h) {
                 UiTestWorld::Centered(&h.grid->GetSceneObject(), "Late", {}, {10, 10});
               }},
        Change{"GridCellSizeChanged",
               [](Hud& h) {
                 h.grid->GetSceneObject().GetComponent<GridLayoutGroup>()->SetCellSize({300, 100});
               }},
        Change{"ElementReparented", [](Hud& h) { h.text->GetTransform().SetParent(&h.nested->GetTransform(), false); }},
        Change{"NestedCanvasBecomesARoot", [](Hud& h) { h.nested->GetTransform().SetParent(nullptr, false); }},
        Change{"ScalerMatchChanged",
               [](Hud& h) { h.w.canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1); }},
        Change{"WorldBoardResized",
               [](Hud& h) {
                 h.board->SetSizeDelta({500, 100});
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Moves the text in Update, as a tween or a behaviour would.
class Mover final : public Behaviour {
 public:
  // Must be set before the next frame runs, since Update uses it unchecked.
  RectTransform* target = nullptr;
  void Update() override { target->SetAnchoredPosition(target->AnchoredPosition() + Vec2{0, 10}); }
};

TEST(UiLayoutPass, ASettledTreeKeepsNoMarksAndAChangeIsLaidOutTheSameFrame) {
  Hud hud;
  Transform& root = hud.w.canvas->GetTransform();
  hud.w.engine.RunFrames(1);
  EXPECT_FALSE(root.LayoutChanged());
  EXPECT_FALSE(hud.panel->GetTransform().LayoutChanged());

  auto* mover = hud.w.canvas->AddComponent<Mover>();
  mover->target = hud.cells[2];
  hud.w.engine.RunFrames(1);
  // The grid owns its cells' places: the mover's step is undone within the frame.
  const std::vector<Placement> afterFrame = hud.Snapshot();
  UiLayoutPass fromScratch;
  fromScratch.Run();
  EXPECT_EQ(afterFrame, hud.Snapshot());

  mover->target = hud.text;
  const float y = hud.text->GetTransform().LocalPosition().y;
  hud.w.engine.RunFrames(1);
  // The step made in Update has reached the Transform by the end of that same frame, and the marks
  // it caused are gone again.
  EXPECT_FLOAT_EQ(hud.text->GetTransform().LocalPosition().y, y + 10);
  EXPECT_FALSE(root.LayoutChanged());
}

}  // namespace
}  // namespace ml::test
