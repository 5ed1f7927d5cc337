// Pictures of the real game, drawn by the GL renderer into a hidden window
// while the bot plays: what a player sees of the runner and of the coin
// displays. Skips where no GL context can be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/sim/BotPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameBoot.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/InGameEvents.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/pickups/PickableResource.h"
#include "game/player/PlayerCore.h"
#include "game/stage/ShoppingItem.h"
#include "game/ui/windows/PlayingWindow.h"
#include "game/ui/windows/ResultWindow.h"
#include "game/ui/windows/StoredCoinArea.h"
#include "game/ui/windows/WorldBoardClearance.h"
#include "tests/engine/platform/sdl/HiddenWindow.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

constexpr int W = 270, H = 480;  // a 540 × 960 phone at half size

bool IsPile(const SceneObject& o) {
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
    if (t->GetSceneObject().GetComponent<PickableResource>()) return true;
  return false;
}

class GamePicture : public ::testing::Test, public IEventSubscribable<GameEventType> {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("moneylane-picture-test-" + std::to_string(::getpid()));
    fs::remove_all(data_);
    SdlPlatform::Options o;
    o.width = W;
    o.height = H;
    o.hidden = true;
    o.vsync = false;
    o.dataDir = data_;
    auto platform = std::make_unique<SdlPlatform>(o);
    if (!platform->IsOpen()) GTEST_SKIP() << "no display or GL: " << platform->Error();
    renderer_ = std::make_unique<GlRenderer>();
    std::string error;
    ASSERT_TRUE(renderer_->Init(&SdlPlatform::GetProcAddress, &error)) << error;
    renderer_->SetDrawableSize(W, H);
    GameBootOptions boot;
    boot.seed = 3;
    boot.beforeLaunch = [this](Runtime& runtime) {
      bot_ = std::make_unique<BotPlayer>(3, runtime.GetEngine(), runtime.GetPlatform());
    };
    game_ = std::make_unique<GameBoot>(std::move(platform), std::move(boot));
    ASSERT_TRUE(game_->Booted()) << game_->Error();
    // The device rating picks the level, and Low emits fewer particles,
    // which draw from the game's random numbers: a level of its own keeps
    // the bot's game the same on every machine.
    QualitySettings::SetQualityLevel(Quality());
    InGameEvents::Subscribe(this);
  }
  void TearDown() override {
    InGameEvents::Dispose(this);
    QualitySettings::Reset();
    bot_.reset();
    renderer_.reset();
    game_.reset();
    GameSetting::Unload();
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  // What a software renderer is rated (Medium).
  virtual int Quality() const { return 1; }
  void OnTriggerEvent(GameEventType e) override { seen_.push_back(e); }
  bool Seen(GameEventType e) const { return std::find(seen_.begin(), seen_.end(), e) != seen_.end(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game_->GetRuntime()->Frame(1.f / 60.f);
  }
  // Plays until `e` (at most `limit` frames); false if it never came.
  bool PlayUntil(GameEventType e, int limit = 6000) {
    for (int i = 0; i < limit && !Seen(e); ++i) Frames(1);
    return Seen(e);
  }
  // The world as it stands, its UI laid out and listed afresh.
  Texture2D Picture() {
    game_->GetRuntime()->Ui().Update();
    return renderer_->Capture(game_->GetRuntime()->GetWorld());
  }
  struct Box {
    int x0, y0, x1, y1;
  };
  // The screen boxes of what the shop's boards keep clear of, where in
  // view: the coin displays, the level label, and the result window's ribbon
  // and title.
  static std::vector<Box> KeptClearBoxes() {
    std::vector<RectTransform*> rects;
    for (StoredCoinArea* area : SceneObject::FindObjectsOfType<StoredCoinArea>())
      rects.push_back(area->GetComponent<RectTransform>());
    for (PlayingWindow* window : SceneObject::FindObjectsOfType<PlayingWindow>())
      if (Label* level = window->NowLevelText()) rects.push_back(level->GetComponent<RectTransform>());
    for (ResultWindow* window : SceneObject::FindObjectsOfType<ResultWindow>()) {
      rects.push_back(window->HeaderArea());
      rects.push_back(window->ClearTextsArea());
    }
    std::vector<Box> out;
    for (RectTransform* rect : rects) {
      if (!rect || !rect->GetSceneObject().ActiveInHierarchy() ||
          CanvasGroup::StateOf(rect->GetSceneObject()).alpha <= 0.f)
        continue;
      Vec3 c[4];
      rect->GetWorldCorners(c);
      out.push_back({int(c[0].x), int(c[0].y), int(c[2].x), int(c[2].y)});
    }
    return out;
  }
  static int DifferingWithin(const Texture2D& a, const Texture2D& b, const std::vector<Box>& boxes) {
    int n = 0;
    for (const Box& box : boxes)
      for (int y = std::max(box.y0, 0); y < std::min(box.y1, a.Height()); ++y)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, a.Width()); ++x)
          n += a.GetPixel(x, y) != b.GetPixel(x, y);
    return n;
  }
  // Hides every shown price and sold board of the shopping floor; returns them.
  static std::vector<SceneObject*> HideShopBoards() {
    std::vector<SceneObject*> hidden;
    for (ShoppingItem* item : SceneObject::FindObjectsOfType<ShoppingItem>())
      for (Canvas* board : item->GetComponentsInChildren<Canvas>())
        if (board->GetRenderMode() == RenderMode::WorldSpace) hidden.push_back(&board->GetSceneObject());
    for (SceneObject* o : hidden) o->SetActive(false);
    return hidden;
  }
  static int Differing(const Texture2D& a, const Texture2D& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) n += a.GetPixel(x, y) != b.GetPixel(x, y);
    return n;
  }

  // The runner's pixels: the picture with its body drawn against the same
  // picture without it.
  int RunnerPixels(SceneObject& player) {
    const Texture2D with = Picture();
    std::vector<Renderer*> body;
    for (Renderer* r : player.GetComponentsInChildren<Renderer>())
      if (r->IsEnabled() && !IsPile(r->GetSceneObject())) body.push_back(r);
    for (Renderer* r : body) r->SetEnabled(false);
    const Texture2D without = Picture();
    for (Renderer* r : body) r->SetEnabled(true);
    return Differing(with, without);
  }

  void ExpectCoinDisplaysShowTheLiveBalance();

  fs::path data_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<GameBoot> game_;
  std::unique_ptr<BotPlayer> bot_;
  std::vector<GameEventType> seen_;
};

// With the fullest stack the course allows, most of the runner still shows
// from the play camera.
TEST_F(GamePicture, RunnerStaysInSightAboveAFullStack) {
  ASSERT_TRUE(PlayUntil(GameEventType::LevelStart));
  Frames(90);
  SceneObject* player = SceneObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  CharacterStackPool* stack = player->GetComponentInChildren<CharacterStackPool>();
  ASSERT_NE(stack, nullptr);
  const int alone = RunnerPixels(*player);
  ASSERT_GT(alone, 200) << "the runner is in the picture at all";
  stack->Generate(stack->MaxStackCount() - stack->CurrentStackCount());
  Frames(30);
  ASSERT_EQ(stack->CurrentStackCount(), stack->MaxStackCount());
  const int loaded = RunnerPixels(*player);
  std::printf("runner pixels: %d alone, %d behind a full stack of %d\n", alone, loaded, stack->MaxStackCount());
  EXPECT_GT(loaded, alone * 6 / 10);
}

// Every coin display in view draws the live balance: forcing each label to
// the saved balance leaves the picture as it was. On the shopping floor, after
// the bot's purchases, then on the result window.
void GamePicture::ExpectCoinDisplaysShowTheLiveBalance() {
  auto forceLiveBalance = [] {
    const std::string live = std::to_string(SaveDataManager::Instance()->Data().StoredCoin);
    int shown = 0;
    for (StoredCoinArea* area : SceneObject::FindObjectsOfType<StoredCoinArea>()) {
      if (CanvasGroup::StateOf(area->GetSceneObject()).alpha <= 0.f || !area->CoinText()) continue;
      area->CoinText()->SetText(live);
      ++shown;
    }
    return shown;
  };
  ASSERT_TRUE(PlayUntil(GameEventType::PlayerEnteredShop));
  Frames(60);
  const Texture2D entered = Picture();
  EXPECT_GE(forceLiveBalance(), 1);
  EXPECT_EQ(Differing(entered, Picture()), 0) << "a coin display on the shopping floor shows another number";
  const bool bought = PlayUntil(GameEventType::ItemBought, 3000);
  Frames(2);
  const Texture2D afterPurchase = Picture();
  EXPECT_GE(forceLiveBalance(), 1);
  EXPECT_EQ(Differing(afterPurchase, Picture()), 0) << "a coin display shows the balance from before a purchase";

  // Whichever ends the shop first: waiting for one the bot never raises
  // would let it tap on into the next level.
  bool ended = false;
  for (int i = 0; i < 6000 && !ended; ++i) {
    Frames(1);
    ended = Seen(GameEventType::AllItemBought) || Seen(GameEventType::OnLeaveShop);
  }
  ASSERT_TRUE(ended) << "the bot never left the shop" << (bought ? "" : " (and bought nothing)");
  Frames(150);  // the result window has faded in
  SceneObject* window = SceneObject::FindWithTag("ResultWindow");
  ASSERT_TRUE(window && CanvasGroup::StateOf(*window).alpha > 0.f) << "the result window is in view";
  const Texture2D result = Picture();
  EXPECT_GE(forceLiveBalance(), 1);
  EXPECT_EQ(Differing(result, Picture()), 0) << "a coin display of the result window shows another number";
}

TEST_F(GamePicture, CoinDisplaysInViewShowTheLiveBalance) { ExpectCoinDisplaysShowTheLiveBalance(); }

// Low draws at three quarters of the screen's size and emits fewer particles
// (the same game: effects do not draw the rules' random numbers).
class GamePictureAtLow : public GamePicture {
 protected:
  int Quality() const override { return 0; }
};

TEST_F(GamePictureAtLow, CoinDisplaysInViewShowTheLiveBalance) { ExpectCoinDisplaysShowTheLiveBalance(); }

// The shop's boards stand in the world, so the camera can bring one right
// behind a display at the top of the screen: hiding every board leaves the
// pixels under the displays as they were, from the goal, where the camera
// swings round to the floor and the boards pass under the displays, through
// the walk on the floor to the result window. Looked at more often than a
// board takes to fade, so that not even a faded one shows.
TEST_F(GamePicture, NoShopBoardShowsUnderADisplay) {
  ASSERT_TRUE(PlayUntil(GameEventType::PlayerReachGoal));
  constexpr int EVERY = 4;
  static_assert(EVERY < WorldBoardClearance::FADE_SECONDS * 60);
  int looked = 0, afterShop = 0;
  for (int frame = 0; frame < 1500 && afterShop < 120; frame += EVERY) {
    Frames(EVERY);
    if (Seen(GameEventType::OnLeaveShop) || Seen(GameEventType::AllItemBought)) afterShop += EVERY;
    const std::vector<Box> displays = KeptClearBoxes();
    if (displays.empty()) continue;
    const Texture2D shown = Picture();
    const std::vector<SceneObject*> hidden = HideShopBoards();
    const Texture2D bare = Picture();
    for (SceneObject* o : hidden) o->SetActive(true);
    const int differing = DifferingWithin(shown, bare, displays);
    EXPECT_EQ(differing, 0) << "a board shows under a display, " << frame + EVERY << " frames after the goal";
    if (differing) break;
    ++looked;
  }
  EXPECT_GE(looked, 60);
  EXPECT_GE(afterShop, 120) << "the bot never left the shop";
}

}  // namespace
}  // namespace ml
