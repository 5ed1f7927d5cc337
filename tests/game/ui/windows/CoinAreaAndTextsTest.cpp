/*
 * Tests the money displays: the gain, loss and score texts of the playing window, and the coin
 * area that shows the balance. The stored balance and the number on the label are separate values,
 * and many of these tests set them apart on purpose to see which one wins. A coin area takes over
 * the balance when that changes in view or when its window appears, and holds its own number
 * during a count-up. The playing window's tests share a balance of 100, while those for the
 * shopping and result windows set their own.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "game/ui/windows/GainedMoneyValueText.h"
#include "game/ui/windows/PlayingWindow.h"
#include "game/ui/windows/StoredCoinArea.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

// The playing window from content under a root canvas, shown.
class PlayingWindowTest : public UiGameTest {
 protected:
  // The balance is stored before the window is spawned, so that the coin area starts out showing
  // 100.
  void SetUp() override {
    Data().StoredCoin = 100;
    window = Spawn("ui/PlayingWindow", &RootCanvas()->GetTransform());
    playing = window->GetComponent<PlayingWindow>();
    area = playing->CoinArea();
    Frames(1);
  }
  std::string Shown() const { return area->CoinText()->Text(); }
  // Collects the labels of the direct children of SafeArea that carry the named component; deeper
  // objects are not searched. Objects already marked for destruction are left out, so a text
  // counts as gone as soon as its removal is requested.
  std::vector<Label*> TextsUnder(const char* component) {
    std::vector<Label*> out;
    for (Transform* t = &window->GetTransform().Find("SafeArea")->GetSceneObject().GetTransform(); t;) {
      for (int i = 0; i < t->ChildCount(); ++i) {
        SceneObject& c = t->GetChild(i)->GetSceneObject();
        for (const auto& comp : c.Components())
          if (comp->TypeName() == component && !c.IsDestroyRequested()) out.push_back(c.GetComponent<Label>());
      }
      break;
    }
    return out;
  }

  SceneObject* window = nullptr;
  PlayingWindow* playing = nullptr;
  StoredCoinArea* area = nullptr;
};

// Each amount fits an int but their sum, 4294966000, does not. The merged text must stay at the
// largest int, 2147483647, where plain addition would overflow.
TEST_F(PlayingWindowTest, MergedGainsStopAtTheLargestAmountInsteadOfWrapping) {
  playing->ShowGainedMoneyText(2147483000, {0, 1, 0});
  playing->ShowGainedMoneyText(2147483000, {0, 1, 0});
  const auto texts = TextsUnder("GainedMoneyValueText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->Text(), "+2147483647");
}

TEST_F(PlayingWindowTest, GainsWithinASecondMergeIntoOneRisingText) {
  const Vec3 at{0, 1, 0};
  playing->ShowGainedMoneyText(10, at);
  Seconds(0.2f);
  playing->ShowGainedMoneyText(20, at);
  Seconds(0.2f);
  playing->ShowGainedMoneyText(5, at);
  auto texts = TextsUnder("GainedMoneyValueText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->Text(), "+35");
  // Each merge restarts the second. At this point 1.35 s have passed since the first gain but 0.95
  // s since the last, so the text is still there; the next 0.1 s takes it past one second.
  Seconds(0.95f);
  EXPECT_EQ(TextsUnder("GainedMoneyValueText").size(), 1u) << "still rising one second after the last gain";
  Seconds(0.1f);
  EXPECT_TRUE(TextsUnder("GainedMoneyValueText").empty());

  // A later gain starts a new text with its own sum.
  playing->ShowGainedMoneyText(7, {0, 2, 0});
  texts = TextsUnder("GainedMoneyValueText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->Text(), "+7");
}

TEST_F(PlayingWindowTest, AMergedGainRestartsTheRiseFromTheSameStart) {
  playing->ShowGainedMoneyText(10, {});
  GainedMoneyValueText* text = playing->DisplayingGainedText();
  ASSERT_NE(text, nullptr);
  const float start = text->GetTransform().LocalPosition().y;
  Seconds(0.8f);
  EXPECT_GT(text->GetTransform().LocalPosition().y, start + 40);
  // The position given with the second gain differs from the first, yet the text must return to
  // its original height and not to one derived from the new position.
  playing->ShowGainedMoneyText(10, {5, 5, 5});
  EXPECT_FLOAT_EQ(text->GetTransform().LocalPosition().y, start);
}

TEST_F(PlayingWindowTest, LossAndScoreTextsShowTheirSigns) {
  playing->ShowLostMoneyText(-20, {});
  playing->ShowLostMoneyText(-5, {});
  playing->ShowScoreText(0, {});
  auto lost = TextsUnder("LostMoneyValueText");
  ASSERT_EQ(lost.size(), 2u) << "losses are not combined";
  EXPECT_EQ(lost[0]->Text(), "-20");
  auto score = TextsUnder("ScoreValueText");
  ASSERT_EQ(score.size(), 1u);
  EXPECT_EQ(score[0]->Text(), "+0");
  // The labels collected above are still used after the fade. That works because these texts stay
  // in place, unlike the gain text, which is removed.
  Seconds(1.2f);
  EXPECT_EQ(lost[0]->Alpha(), 0.f) << "faded out and left in place";
  EXPECT_EQ(TextsUnder("LostMoneyValueText").size(), 2u);
}

TEST_F(PlayingWindowTest, BalanceDisplayRefreshesAndIncrements) {
  EXPECT_EQ(Shown(), "100");
  Data().StoredCoin = 250;
  // The balance already contains the 150 when the window is told of it. Adding it to the live
  // balance once more would show 400.
  playing->StoreMoney(150);
  EXPECT_EQ(Shown(), "250");
  // Changes the label alone: the stored balance is still 250. No frame runs in this test, so
  // nothing else touches the label between the steps.
  area->Increment(-30);
  EXPECT_EQ(Shown(), "220");
  // Increment works from the number in the label, so a label that is not a number is left as it
  // is.
  area->CoinText()->SetText("lots");
  area->Increment(5);
  EXPECT_EQ(Shown(), "lots");
}

// The shopping and result windows are hidden by fading only: their displays
// stay enabled from the level's start and must re-read the balance when their
// window fades in, and keep a count-up of their own while in view.
TEST_F(UiGameTest, CoinDisplaysOfFadedWindowsShowTheLiveBalanceWhenTheyAppear) {
  for (const char* prefab : {"ui/ShoppingWindow", "ui/ResultWindow"}) {
    Data().StoredCoin = 40;
    SceneObject* window = Spawn(prefab, &RootCanvas()->GetTransform());
    auto* group = window->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr) << prefab;
    group->SetAlpha(0.f);
    runtime.RunFrames(2);
    StoredCoinArea* area = nullptr;
    for (StoredCoinArea* a : window->GetComponentsInChildren<StoredCoinArea>()) area = a;
    ASSERT_NE(area, nullptr) << prefab;

    Data().StoredCoin = 430;  // the level's pickups, while the window is hidden
    runtime.RunFrames(1);
    EXPECT_EQ(area->CoinText()->Text(), "40") << prefab << ": out of view, nothing to show";
    // Barely visible is enough: the display must be right from the start of the fade, or the old
    // 40 would be seen before it jumps to 430.
    group->SetAlpha(0.05f);
    runtime.RunFrames(1);
    EXPECT_EQ(area->CoinText()->Text(), "430") << prefab;

    // The stored balance stays at 430, so 435 can come only from the label. A frame in view must
    // not write the balance over it while the balance has not changed.
    area->Increment(5);
    group->SetAlpha(1.f);
    runtime.RunFrames(1);
    EXPECT_EQ(area->CoinText()->Text(), "435") << prefab << ": in view the display keeps its own number";
  }
}

// Only the playing window is told of each change of the balance; the shop's
// display stands beside it through every purchase and must follow by itself,
// except while a count-up of its own is running.
TEST_F(UiGameTest, CoinDisplaysInViewFollowTheBalanceWhileShown) {
  for (const char* prefab : {"ui/ShoppingWindow", "ui/ResultWindow"}) {
    Data().StoredCoin = 890;
    SceneObject* window = Spawn(prefab, &RootCanvas()->GetTransform());
    window->GetComponent<CanvasGroup>()->SetAlpha(1.f);
    runtime.RunFrames(2);
    StoredCoinArea* area = nullptr;
    for (StoredCoinArea* a : window->GetComponentsInChildren<StoredCoinArea>()) area = a;
    ASSERT_NE(area, nullptr) << prefab;
    ASSERT_EQ(area->CoinText()->Text(), "890") << prefab;

    Data().StoredCoin = 450;  // an item bought while the window is shown
    runtime.RunFrames(1);
    EXPECT_EQ(area->CoinText()->Text(), "450") << prefab;

    // Counts from 450 towards 550 over half a second. The balance changes to 1000 at the same
    // moment, so a display that kept following it would leave the range checked below after 6
    // frames, a fifth of the way.
    area->IncrementalAnimation(100, 0.5f, 0);
    Data().StoredCoin = 1000;
    runtime.RunFrames(6);
    const int counting = std::stoi(area->CoinText()->Text());
    EXPECT_GT(counting, 450) << prefab << ": the count-up keeps the label";
    EXPECT_LT(counting, 550) << prefab;
    // That makes 46 frames, about 0.77 s, so the count-up is over. The label must then take the
    // balance of 1000 and not stay at its own end value of 550.
    runtime.RunFrames(40);
    EXPECT_EQ(area->CoinText()->Text(), "1000") << prefab << ": after the count-up, the live balance";
  }
}

TEST_F(PlayingWindowTest, CountDownNeverGoesBelowZeroAndARestartDropsTheFirstCallback) {
  int firstDone = 0, secondDone = 0;
  // 100 - 500 would be -400, so the count has to stop at 0 and still report its end once.
  area->IncrementalAnimation(-500, 0.5f, 0, [&] { ++firstDone; });
  Seconds(0.6f);
  EXPECT_EQ(Shown(), "0");
  EXPECT_EQ(firstDone, 1);

  area->IncrementalAnimation(100, 1.f, 0, [&] { ++firstDone; });
  Seconds(0.5f);
  const int midway = std::stoi(Shown());
  EXPECT_GT(midway, 30);
  EXPECT_LT(midway, 70);
  // Cuts off the count towards 100 and adds 10 to the number reached, not to the old target. The
  // callback of the interrupted count is dropped, so firstDone stays at the 1 it got from the
  // count-down.
  area->IncrementalAnimation(10, 0.2f, 0, [&] { ++secondDone; });
  Seconds(1.f);
  EXPECT_EQ(Shown(), std::to_string(midway + 10)) << "counts on from where the first stopped";
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 1);
}

TEST_F(PlayingWindowTest, QuickRipplesDoNotStack) {
  Transform& t = area->GetTransform();
  area->RippleView();
  Frames(4);
  EXPECT_GT(t.LocalScale().x, 1.02f);
  area->RippleView();
  Seconds(0.1f);
  // The pulse peaks at 1.1. Had the second one started from the enlarged scale of the first, it
  // would have gone beyond that.
  EXPECT_LE(t.LocalScale().x, 1.1f + 1e-4f) << "the second pulse started from the normal scale";
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f);
}

TEST_F(PlayingWindowTest, FlyingCoinAddsToTheBalanceOnArrival) {
  SceneObject* player = SceneObject::Create("Player");
  // The last argument decides between a coin that flies first and an immediate gain. Here the
  // label changes between 0.5 and 0.7 s; the later call with false changes it without a single
  // frame.
  playing->OnPickMoney(25, player->GetTransform(), true);
  Seconds(0.5f);
  EXPECT_EQ(Shown(), "100");
  Seconds(0.2f);
  EXPECT_EQ(Shown(), "125");
  playing->OnPickMoney(5, player->GetTransform(), false);
  EXPECT_EQ(Shown(), "130");
}

}  // namespace
}  // namespace ml::test
