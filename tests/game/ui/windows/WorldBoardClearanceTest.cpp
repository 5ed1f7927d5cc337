#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/stage/ShoppingItem.h"
#include "game/ui/windows/PlayingWindow.h"
#include "game/ui/windows/StoredCoinArea.h"
#include "game/ui/windows/WorldBoardClearance.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

// The playing window's displays under a UI root that keeps the shop's boards
// clear of them, a main camera looking down +Z and one shop item's board.
class WorldBoardClearanceTest : public UiGameTest {
 protected:
  void SetUp() override {
    SceneObject* ui = RootCanvas();
    clearance = ui->AddComponent<WorldBoardClearance>();
    playing = Spawn("ui/PlayingWindow", &ui->GetTransform())->GetComponent<PlayingWindow>();
    SceneObject* cam = SceneObject::Create("Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    SceneObject* item = SceneObject::Create("Item");
    item->AddComponent<ShoppingItem>();
    SceneObject* board = SceneObject::Create("Board");
    board->GetTransform().SetParent(&item->GetTransform(), false);
    auto* rect = board->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 80});
    board->GetTransform().SetLocalScale(Vec3{0.005f, 0.005f, 0.005f});
    canvas = board->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    Frames(2);
  }
  // Puts the board 8 m in front of the camera, over a screen point.
  void BoardOver(Vec2 screen) {
    const Vec3 at = camera->ScreenToWorldPoint({screen.x, screen.y, 8.f});
    canvas->GetTransform().SetPosition(at);
  }

  WorldBoardClearance* clearance = nullptr;
  PlayingWindow* playing = nullptr;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
};

// Gone the frame it comes under a display (a fade would show it through the
// display meanwhile); back by a fade once it is clear, and gone again at
// once should it slip back under before the fade ends.
TEST_F(WorldBoardClearanceTest, ABoardIsGoneWhileItSitsUnderADisplayAndFadesBackAfter) {
  const Vec2 screen = Platform().ScreenSize();
  for (RectTransform* display :
       {playing->CoinArea()->GetComponent<RectTransform>(), playing->NowLevelText()->GetComponent<RectTransform>()}) {
    BoardOver(CentreOf(*display));
    Frames(1);
    EXPECT_EQ(clearance->BoardAlpha(*canvas), 0.f);

    BoardOver({screen.x / 2, screen.y / 2});
    Seconds(WorldBoardClearance::FADE_SECONDS / 2);
    const float halfway = clearance->BoardAlpha(*canvas);
    EXPECT_GT(halfway, 0.f) << "fades in, rather than popping up";
    EXPECT_LT(halfway, 1.f);
    BoardOver(CentreOf(*display));
    Frames(1);
    EXPECT_EQ(clearance->BoardAlpha(*canvas), 0.f) << "half faded in, and back under";

    BoardOver({screen.x / 2, screen.y / 2});
    Seconds(2 * WorldBoardClearance::FADE_SECONDS);
    EXPECT_EQ(clearance->BoardAlpha(*canvas), 1.f);
  }
}

TEST_F(WorldBoardClearanceTest, AHiddenDisplayOrABoardBehindTheCameraLeavesTheBoardAlone) {
  StoredCoinArea* area = playing->CoinArea();
  const Vec2 over = CentreOf(*area->GetComponent<RectTransform>());
  area->GetSceneObject().SetActive(false);
  playing->NowLevelText()->GetSceneObject().SetActive(false);
  BoardOver(over);
  Seconds(0.5f);
  EXPECT_EQ(clearance->BoardAlpha(*canvas), 1.f) << "no display in view";

  area->GetSceneObject().SetActive(true);
  const Vec3 front = canvas->GetTransform().Position();
  canvas->GetTransform().SetPosition({-front.x, -front.y, -front.z});  // mirrored behind the lens
  Seconds(0.5f);
  EXPECT_EQ(clearance->BoardAlpha(*canvas), 1.f) << "a board behind the camera is not on screen";
}

}  // namespace
}  // namespace ml::test
