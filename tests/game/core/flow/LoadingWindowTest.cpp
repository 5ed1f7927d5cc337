/*
 * Takes the loading cover through one show and one hide, checking when it blocks input, when its
 * callbacks run and when its text pulses.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "game/core/flow/LoadingWindow.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

using LoadingWindowTest = UiGameTest;

TEST_F(LoadingWindowTest, CoverBlocksAtOnceAndClearsAfterItsFade) {
  SceneObject* cover = Spawn("ui/LoadingCover");
  LoadingWindow* loading = cover->GetComponent<LoadingWindow>();
  ASSERT_EQ(LoadingWindow::Instance(), loading);
  bool shown = false, hidden = false;
  // A zero fade still reports through its callback, which is checked after one frame, while
  // blocking is expected at once.
  loading->Show(0, [&] { shown = true; });
  EXPECT_TRUE(loading->Group()->BlocksRaycasts());
  Frames(1);
  EXPECT_TRUE(shown);
  EXPECT_EQ(loading->Group()->Alpha(), 1.f);
  Seconds(0.2f);
  EXPECT_LT(loading->LoadingText()->Alpha(), 1.f) << "the text pulses";
  loading->Hide(0.3f, [&] { hidden = true; });
  Seconds(0.2f);
  EXPECT_TRUE(loading->Group()->BlocksRaycasts()) << "still covering while it fades";
  // Together the two waits make 0.4 s, past the 0.3 s fade.
  Seconds(0.2f);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(loading->Group()->BlocksRaycasts());
  EXPECT_EQ(loading->LoadingText()->Alpha(), 1.f);
  Seconds(0.5f);
  EXPECT_EQ(loading->LoadingText()->Alpha(), 1.f) << "no longer pulses";
}

}  // namespace
}  // namespace ml::test
