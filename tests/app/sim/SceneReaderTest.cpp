#include <gtest/gtest.h>

#include "app/sim/Bot.h"
#include "app/sim/SceneReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace ml::test {
namespace {

// A button on a half-size screen: the reference canvas is scaled by 0.5,
// so its screen rectangle differs from its canvas rectangle.
struct ButtonScreen : UiTestWorld {
  SceneObject* panel;
  Button* button;
  int clicks = 0;
  ButtonScreen() : UiTestWorld({540, 960}) {
    panel = &Centered(canvas, "Window", {0, 0}, {1080, 1920}).GetSceneObject();
    panel->AddComponent<CanvasGroup>();
    RectTransform& rt = Centered(panel, "Next", {200, -300}, {300, 120});
    rt.GetSceneObject().AddComponent<Image>();
    button = rt.GetSceneObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    engine.RunFrames(1);
  }
};

TEST(SceneReader, FindsAButtonWhereItIsDrawnOnScreen) {
  ButtonScreen s;
  const auto shown = SceneReader::Tappable(s.button);
  ASSERT_TRUE(shown.has_value());
  EXPECT_NEAR(shown->centre.x, 270 + 100, 0.5f);
  EXPECT_NEAR(shown->centre.y, 480 - 150, 0.5f);
  EXPECT_NEAR(shown->size.x, 150, 0.5f);
  EXPECT_NEAR(shown->size.y, 60, 0.5f);

  // The bot's tap on that rectangle is a click of the button.
  Bot bot(1);
  BotView v;
  v.phase = BotPhase::Result;
  v.levelEndButton = shown;
  for (int i = 0; i < 2; ++i) {
    if (const auto event = bot.NextFrame(v)) s.platform.Pointers().Push(*event);
    s.engine.RunFrames(1);
  }
  EXPECT_EQ(s.clicks, 1);
}

TEST(SceneReader, AButtonATapWouldNotReachIsNotOffered) {
  {
    ButtonScreen s;
    s.panel->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);  // a window that takes no touches
    EXPECT_FALSE(SceneReader::Tappable(s.button).has_value());
  }
  {
    ButtonScreen s;
    RectTransform& cover = UiTestWorld::Centered(s.canvas, "Cover", {0, 0}, {1080, 1920});
    cover.GetSceneObject().AddComponent<Image>();  // drawn over the window
    s.engine.RunFrames(1);
    EXPECT_FALSE(SceneReader::Tappable(s.button).has_value());
  }
  {
    ButtonScreen s;
    s.button->GetSceneObject().SetActive(false);
    EXPECT_FALSE(SceneReader::Tappable(s.button).has_value());
    EXPECT_FALSE(SceneReader::Tappable(nullptr).has_value());
  }
}

}  // namespace
}  // namespace ml::test
