/*
 * Drives the skin shop on a small built scene: paging, locked and selected cells, tab switching,
 * press animation and the turning preview. A test calls Open to build the shop, changes Data()
 * while the window is hidden, and calls Show, at which point the cells are made again from the
 * save. Pressing a cell writes the choice back to Data(), raises SkinChanged and updates the
 * selection and the preview.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiGradient.h"
#include "game/skins/KeyboardSkinCell.h"
#include "game/skins/KeyboardwSkinTab.h"
#include "game/skins/SkinPreview.h"
#include "game/skins/SkinShopWindow.h"
#include "tests/game/skins/SkinFixture.h"

namespace ml::test {
namespace {

class SkinShopTest : public SkinShopFixture {
 protected:
  // Can be called again within a test, as the paging cases do. The pointers are looked up after
  // each Build, so none from an earlier layout stays in use.
  void Open(int skins, int perPage) {
    Build(skins, perPage);
    shop = Find<SkinShopWindow>(ui, "Shop");
    tab = Find<KeyboardwSkinTab>(ui, "Shop/CharTab");
    pager = Find<ScrollSnap>(ui, "Shop/Pager");
    preview = rig->GetComponent<SkinPreview>();
  }
  // With no fade the window appears at once; the frame then lets the pages and the pager settle
  // before they are read.
  void Show() {
    manager->SetWindowVisible(WindowType::SkinShop, true, 0, 0);
    Frames(1);
  }
  void Hide() {
    manager->SetWindowVisible(WindowType::SkinShop, false, 0, 0);
    Frames(1);
  }
  // Looks the cell up on each call because an appearance replaces the cells, so a reference kept
  // across Show would point at a removed one. An index past the end throws.
  KeyboardSkinCell& Cell(int i) { return *tab->SkinCells().at(static_cast<size_t>(i)); }
  float CharTabHeight() { return Find<RectTransform>(ui, "Shop/CharTab")->SizeDelta().y; }

  SkinShopWindow* shop = nullptr;
  KeyboardwSkinTab* tab = nullptr;
  ScrollSnap* pager = nullptr;
  SkinPreview* preview = nullptr;
  EventLog events;
};

TEST_F(SkinShopTest, PagesHoldTheCellsInSkinOrder) {
  struct Case {
    int skins, perPage;
    std::vector<int> cellsPerPage;
  };
  // The last page takes what is left: 7 skins at 3 a page give 3, 3 and 1. With no skins there is
  // still one page, and it is empty.
  const Case cases[] = {{5, 2, {2, 2, 1}}, {6, 3, {3, 3}}, {7, 3, {3, 3, 1}}, {1, 1, {1}}, {0, 3, {0}}};
  for (const Case& c : cases) {
    Open(c.skins, c.perPage);
    Show();
    ASSERT_EQ(pager->PageCount(), static_cast<int>(c.cellsPerPage.size())) << c.skins << " at " << c.perPage;
    ASSERT_EQ(tab->SkinPages().size(), c.cellsPerPage.size());
    ASSERT_EQ(tab->SkinCells().size(), static_cast<size_t>(c.skins));
    for (size_t p = 0; p < c.cellsPerPage.size(); ++p)
      EXPECT_EQ(tab->SkinPages()[p]->GetTransform().ChildCount(), c.cellsPerPage[p]) << "page " << p;
    for (int i = 0; i < c.skins; ++i) {
      EXPECT_EQ(Cell(i).SkinIndex, i);
      // Integer division gives the page: skin 4 at two a page belongs to page 4 / 2 = 2.
      EXPECT_EQ(Cell(i).PageIndex, i / c.perPage);
      EXPECT_EQ(Cell(i).GetTransform().Parent(), &tab->SkinPages()[i / c.perPage]->GetTransform());
    }
  }
}

TEST_F(SkinShopTest, EveryAppearanceRebuildsThePagesFromTheSave) {
  Open(5, 2);
  Show();
  EXPECT_TRUE(Cell(0).IsSelected());
  EXPECT_FALSE(Cell(0).IsLocked());
  for (int i = 1; i < 5; ++i) {
    EXPECT_TRUE(Cell(i).IsLocked()) << "a new save unlocks skin 0 only";
    EXPECT_FALSE(Cell(i).GetButton()->Interactable());
    EXPECT_FALSE(Cell(i).IsSelected());
  }
  // Unlocked while the window was hidden, shown at the next appearance.
  Hide();
  // The save holds 3 twice and a 12 that has no cell. Neither disturbs the rest: cells 0 and 3 are
  // unlocked and the other three stay locked.
  Data().UnlockedKeyboardSkins = {0, 3, 3, 12};
  Data().CurrentKeyboardSkinIndex = 3;
  Show();
  // Five cells at two a page need 3 pages; pages left over from the first appearance would raise
  // the count.
  EXPECT_EQ(pager->PageCount(), 3) << "old pages are removed";
  const bool locked[] = {false, true, true, false, true};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Cell(i).IsLocked(), locked[i]) << i;
    EXPECT_EQ(Cell(i).GetButton()->Interactable(), !locked[i]) << i;
    EXPECT_EQ(Cell(i).IsSelected(), i == 3) << i;
  }
  // Skin 3 at two a page is on page 3 / 2 = 1.
  EXPECT_EQ(pager->CurrentPage(), 1) << "opens on the page of the skin worn";

  Hide();
  Data().CurrentKeyboardSkinIndex = 9;
  Show();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Cell(i).IsSelected()) << "an index without a cell selects none";
}

TEST_F(SkinShopTest, PressingAnUnlockedCellSelectsItsSkin) {
  Open(4, 2);
  Data().UnlockedKeyboardSkins = {0, 2};
  Show();
  // Pressing through the button itself works although cell 2 is on the second page and the pager
  // has not moved there.
  Cell(2).GetButton()->Press();
  EXPECT_EQ(Data().CurrentKeyboardSkinIndex, 2);
  EXPECT_EQ(events.Count(GameEventType::SkinChanged), 1);
  // The whole list is compared, so a second pulse or one of another kind would fail.
  EXPECT_EQ(Platform().Haptics(), std::vector<HapticType>{HapticType::LightImpact});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Cell(i).IsSelected(), i == 2) << i;
}

TEST_F(SkinShopTest, TabsSwitchHeightBackgroundAndContent) {
  Open(3, 2);
  Show();
  // The tab height is animated, so time passes before it is compared with its final value.
  Seconds(0.3f);
  EXPECT_EQ(shop->CurrentTabIndex(), 0);
  EXPECT_FLOAT_EQ(CharTabHeight(), SkinShopWindow::SELECTED_TAB_HEIGHT);
  Button* charTab = Find<Button>(ui, "Shop/CharTab");
  UiGradient* background = Find<UiGradient>(ui, "Shop/Background");
  EXPECT_FALSE(charTab->Interactable());
  EXPECT_TRUE(background->IsEnabled());

  // The Ref turns false once its cell is destroyed. That shows whether the pages were rebuilt
  // without touching a removed cell.
  const Ref<KeyboardSkinCell> first(&Cell(0));
  shop->OnClickTabButton(0);
  Frames(1);
  EXPECT_TRUE(first) << "selecting the selected tab rebuilds nothing";
  EXPECT_EQ(tab->SkinCells().front().Get(), first.Get());

  Find<Button>(ui, "Shop/OtherTab")->Press();
  Seconds(0.3f);
  EXPECT_EQ(shop->CurrentTabIndex(), 1);
  EXPECT_FLOAT_EQ(CharTabHeight(), SkinShopWindow::TAB_HEIGHT);
  EXPECT_TRUE(charTab->Interactable());
  EXPECT_FALSE(background->IsEnabled());
  EXPECT_TRUE(first) << "the other tab leaves the pages as they were";
  EXPECT_EQ(pager->PageCount(), 2);

  charTab->Press();
  // The switch back builds new cells, and by the end of this frame the old ones are destroyed.
  Frames(1);
  EXPECT_EQ(shop->CurrentTabIndex(), 0);
  EXPECT_FALSE(first) << "back on the character tab, the pages are new";
}

TEST_F(SkinShopTest, PressesShrinkAndBounceFromWhereTheyAre) {
  Open(2, 2);
  Show();
  KeyboardSkinCell& cell = Cell(0);
  Transform& button = cell.GetButton()->GetTransform();
  cell.OnPointerDown();
  Seconds(0.25f);
  EXPECT_NEAR(button.LocalScale().x, 0.88f, 1e-4f);
  cell.OnPointerUp();
  Seconds(0.1f);
  // Sampled partway through the bounce. The second press has to go on from this value and not jump
  // to a fixed starting scale.
  const float during = button.LocalScale().x;
  EXPECT_GT(during, 0.88f);
  cell.OnPointerDown();
  EXPECT_FALSE(cell.PointerUpTween().IsActive()) << "a new press stops the bounce";
  Frames(1);
  EXPECT_LT(std::fabs(button.LocalScale().x - during), 0.05f) << "and starts from the current scale";
  cell.OnPointerUp();
  Seconds(0.5f);
  EXPECT_NEAR(button.LocalScale().x, 1.f, 1e-4f);
  cell.OnPointerDown();
  // No frame runs after this call, so the tween has to stop inside it.
  cell.StopRipple();
  EXPECT_FALSE(cell.PointerDownTween().IsActive());
}

TEST_F(SkinShopTest, ThePreviewFilmsAndTurnsOnlyWhileTheShopIsShown) {
  Open(3, 3);
  ASSERT_EQ(preview->ModelCount(), 3) << "one model per skin";
  EXPECT_FALSE(preview->IsRendering());
  // The yaw before the shop opens serves twice: it must not change while hidden, and it is the
  // base for measuring the turn once shown.
  const float startYaw = preview->GetTransform().Find("Turntable")->LocalEulerAngles().y;
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(preview->GetTransform().Find("Turntable")->LocalEulerAngles().y, startYaw) << "paused while hidden";

  Data().CurrentKeyboardSkinIndex = 2;
  Data().UnlockedKeyboardSkins = {0, 1, 2};
  Show();
  EXPECT_TRUE(preview->IsRendering());
  EXPECT_EQ(Find<RawImage>(ui, "Shop/Preview")->GetRenderTexture(), preview->RenderTexture());
  EXPECT_EQ(preview->RenderTexture()->Width(), SkinPreview::TEXTURE_SIZE);
  Transform& models = *preview->GetTransform().Find("Turntable/Models");
  // Exactly the model at the index of the skin worn is active, so the camera sees one model at a
  // time.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(models.GetChild(i)->GetSceneObject().ActiveSelf(), i == 2) << i;
  Seconds(1.f);
  // The absolute difference accepts either direction of turn.
  EXPECT_GT(std::fabs(preview->GetTransform().Find("Turntable")->LocalEulerAngles().y - startYaw), 45.f)
      << "the turntable turns";

  // No frame passes between the press and the check, so the model is swapped during the press
  // itself.
  Cell(1).GetButton()->Press();
  EXPECT_TRUE(models.GetChild(1)->GetSceneObject().ActiveSelf()) << "a new choice shows at once";

  Find<Button>(ui, "Shop/Close")->Press();
  Frames(1);
  EXPECT_FALSE(preview->IsRendering());
  // Closing leaves no tab selected, which the index shows as -1.
  EXPECT_EQ(shop->CurrentTabIndex(), -1);
  EXPECT_FALSE(preview->TurntableTween().IsPlaying());
}

}  // namespace
}  // namespace ml::test
