/*
 * Checks how the result window adds up a level's earnings, credits them with a bonus multiplier
 * and shows them by counting up. Most tests use the window inside the complete UI root, while the
 * arithmetic tests create a bare ResultWindow for each case so that no earnings carry over.
 * Amounts are in place as soon as a call returns, but labels follow over time, so the display
 * tests let seconds pass before reading them. The multiplier gauge is tested apart from the
 * window, through its zone lookup and its moving cursor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/Label.h"
#include "game/ui/windows/CoinMultiplierGauge.h"
#include "game/ui/windows/ResultWindow.h"
#include "game/ui/windows/UIManager.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

class ResultWindowTest : public UiGameTest {
 protected:
  void SetUp() override {
    root = Spawn("ui/UIRoot");
    ASSERT_NE(root, nullptr);
    window = root->GetTransform().Find("ResultWindow")->GetSceneObject().GetComponent<ResultWindow>();
    Frames(1);
  }
  std::string PanelText() {
    return root->GetTransform()
        .Find("ResultWindow/SafeArea/CoinPanel/Amount")
        ->GetSceneObject()
        .GetComponent<Label>()
        ->Text();
  }
  // Shows the window through the manager with a 0.3 s fade and no delay. The remaining time lets
  // the count-up finish, so callers read final values and positions.
  void ShowAndWait() {
    root->GetComponent<UIManager>()->SetWindowVisible(WindowType::Result, true, 0.3f, 0);
    Seconds(3.f);
  }
  SceneObject* root = nullptr;
  ResultWindow* window = nullptr;
  EventLog events;
};

TEST_F(ResultWindowTest, EarningsStayWithinTheBalanceRange) {
  struct Case {
    std::vector<int> changes;
    int expected;
  };
  // The sum is clamped after each change, not at the end: 50 - 80 gives 0 rather than -30, so
  // adding 10 gives 10. At the top, 2147483600 + 100 would overflow an int and stays at
  // 2147483647.
  const Case cases[] = {{{}, 0}, {{50, -80}, 0}, {{50, -80, 10}, 10}, {{2147483600, 100}, 2147483647}};
  for (const Case& c : cases) {
    ResultWindow& w = *SceneObject::Create("R")->AddComponent<ResultWindow>();
    for (int v : c.changes) w.AddResultMoney(v);
    EXPECT_EQ(w.PickedCoinCount(), c.expected);
  }
}

TEST_F(ResultWindowTest, EachCoinPickedAddsOneAndTheWindowCountsUpTheSum) {
  window->AddResultMoney(40);
  for (int i = 0; i < 3; ++i) InGameEvents::Trigger(GameEventType::CoinPicked);
  // 40 from the direct call plus one for each of the three events makes 43.
  EXPECT_EQ(window->PickedCoinCount(), 43);
  ShowAndWait();
  EXPECT_EQ(PanelText(), "43");
}

TEST_F(ResultWindowTest, BonusMultiplierRoundsUpAndCreditsTheBalance) {
  Data().StoredCoin = 100;
  window->AddResultMoney(7);
  // 7 * 1.5 is 10.5, rounded up to 11, so the stored 100 becomes 111.
  window->OnFinishedEndGame(1.5f);
  EXPECT_EQ(Data().StoredCoin, 111);
  ShowAndWait();
  EXPECT_EQ(PanelText(), "11");
}

TEST_F(ResultWindowTest, AnyBonusMultiplierCreditsAnAmountWithinTheBalanceRange) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float multiplier;
    int earnings;
    int credited;
  };
  // Infinity times zero is not a number, so it credits 0 like the first case. The last case needs
  // more than float precision: as a float 1073741823 becomes 1073741824, and doubling that would
  // overshoot the expected 2147483646.
  const Case cases[] = {
      {"not a number", std::nanf(""), 7, 0},
      {"endless", inf, 7, 2147483647},
      {"endless times nothing", inf, 0, 0},
      {"below nothing", -inf, 7, 0},
      {"negative", -2.f, 7, 0},
      {"beyond any balance", 1e30f, 7, 2147483647},
      {"just within", 2.f, 1073741823, 2147483646},
  };
  for (const Case& c : cases) {
    ResultWindow& w = *SceneObject::Create("R")->AddComponent<ResultWindow>();
    w.AddResultMoney(c.earnings);
    // The save data is shared by all cases, so it is reset to make the balance equal to the credit
    // of this case alone.
    Data().StoredCoin = 0;
    w.OnFinishedEndGame(c.multiplier);
    EXPECT_EQ(Data().StoredCoin, c.credited) << c.name;
    EXPECT_EQ(w.ShownEarnings(), c.credited) << c.name;
  }
}

// The bonus is credited at once but reaches the shown balance through the
// coin shower's count-up, not by a jump.
TEST_F(ResultWindowTest, TheShownBalanceCountsUpToTheBonus) {
  Data().StoredCoin = 100;
  window->AddResultMoney(10);
  ShowAndWait();
  Label* shown =
      root->GetTransform().Find("ResultWindow/SafeArea/CoinSlot/CoinArea/Text")->GetSceneObject().GetComponent<Label>();
  // Doubling the 10 earned credits 20, so the stored balance is 120 while the label must stay at
  // 100 until the shower starts.
  window->OnFinishedEndGame(2.f);
  Frames(10);
  EXPECT_EQ(shown->Text(), "100");
  window->StartRoutine(window->ShowCoinCollectUI(20));
  Seconds(1.f);
  // Read in the middle of the count-up; a value strictly between 100 and 120 rules out both a jump
  // and a shower that has not begun to count.
  const int counting = std::stoi(shown->Text());
  EXPECT_GT(counting, 100);
  EXPECT_LT(counting, 120);
  Seconds(1.f);
  EXPECT_EQ(shown->Text(), "120");
}

// Once slid in, the ribbon stands below the balance at the top right, not
// over its coin.
TEST_F(ResultWindowTest, TheRibbonClearsTheBalance) {
  ShowAndWait();
  auto box = [&](const char* path) {
    // Corner 0 is the lower left and corner 2 the upper right, so the pair is the box's minimum
    // and maximum.
    Vec3 c[4];
    root->GetTransform().Find(path)->GetSceneObject().GetComponent<RectTransform>()->GetWorldCorners(c);
    return std::pair{Vec2{c[0].x, c[0].y}, Vec2{c[2].x, c[2].y}};
  };
  const auto [ribbonMin, ribbonMax] = box("ResultWindow/SafeArea/Header/Ribbon");
  const auto [coinMin, coinMax] = box("ResultWindow/SafeArea/CoinSlot/CoinArea");
  // The vertical check below means something only if the two boxes can meet horizontally, so that
  // is required first.
  ASSERT_GT(coinMax.x, ribbonMin.x) << "side by side would not need the test";
  EXPECT_LE(ribbonMax.y, coinMin.y) << "the ribbon's top runs into the balance";
}

TEST_F(ResultWindowTest, TheNextLevelButtonWorksOnce) {
  ShowAndWait();
  auto* button = root->GetTransform().Find("ResultWindow/SafeArea/NextLevelButton");
  ASSERT_TRUE(button->GetSceneObject().ActiveInHierarchy());
  // Taken once before the first tap, so the second tap lands on the same point whatever the button
  // does in between.
  const Vec2 at = CentreOf(*button->GetSceneObject().GetComponent<RectTransform>());
  Tap(at);
  Tap(at);
  EXPECT_EQ(events.Count(SystemEventType::BeforeMainSceneReload), 1);
}

TEST_F(ResultWindowTest, CoinShowerWithoutPicturesNeverCompletes) {
  // A bare component has no coin pictures bound, so no last arrival can call the callback. Two
  // seconds is longer than the 1.4 s within which the next test sees a full shower complete.
  ResultWindow& w = *SceneObject::Create("R")->AddComponent<ResultWindow>();
  bool done = false;
  w.StartRoutine(w.ShowCoinCollectUI(10, [&] { done = true; }));
  Seconds(2.f);
  EXPECT_FALSE(done);
}

TEST_F(ResultWindowTest, CoinShowerCompletesWhenTheLastPictureArrives) {
  Data().StoredCoin = 0;
  bool done = false;
  window->StartRoutine(window->ShowCoinCollectUI(10, [&] { done = true; }));
  Seconds(0.9f);
  EXPECT_FALSE(done);
  Seconds(0.5f);
  EXPECT_TRUE(done);
  // The ticks follow the number of coin pictures, twelve, and not the amount of 10 passed in.
  EXPECT_EQ(Platform().Haptics().size(), 12u) << "one tick per arriving coin";
}

TEST(CoinMultiplierGauge, ZonesBelongToTheHigherMultiplierAtTheirBounds) {
  // The zones mirror each other around 0.5. On a bound the higher zone wins: 0.4 and 0.6 still
  // give 5, and 0.1 and 0.9 still give 3.
  const std::pair<float, int> cases[] = {{0.5f, 5}, {0.4f, 5}, {0.6f, 5},  {0.35f, 4}, {0.25f, 4},
                                         {0.1f, 3}, {0.9f, 3}, {0.05f, 2}, {0.f, 2},   {1.f, 2}};
  for (auto [progress, multiplier] : cases)
    EXPECT_EQ(CoinMultiplierGauge::MultiplierAt(progress), multiplier) << progress;
}

TEST_F(ResultWindowTest, GaugeReportsAtStartAndOnEveryZoneChange) {
  CoinMultiplierGauge& gauge = *SceneObject::Create("Gauge")->AddComponent<CoinMultiplierGauge>();
  std::vector<int> seen;
  gauge.StartCursor([&](int m) { seen.push_back(m); });
  EXPECT_FALSE(gauge.IsStopped());
  // The first report comes from inside StartCursor, before a frame has run, so a listener has a
  // value from the start.
  EXPECT_EQ(seen, std::vector<int>{2});
  Seconds(0.6f);  // one sweep from one end to the other
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 4, 3, 2}));
  gauge.StopCursor();
  // Kept to show that stopping freezes the multiplier as well as the reports, since the player's
  // bonus depends on it.
  const int kept = gauge.NowMultiplier();
  Seconds(1.f);
  EXPECT_EQ(seen.size(), 7u) << "stopped: no more changes";
  EXPECT_EQ(gauge.NowMultiplier(), kept);
  EXPECT_TRUE(gauge.IsStopped());
}

}  // namespace
}  // namespace ml::test
