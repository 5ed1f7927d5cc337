/*
 * Drives the buttons, the ink bar and the interval gauge through the headless runtime, with
 * pointer events pushed by hand and time advanced in frames. The button tests use the start button
 * of the real home window, while the bars are built from a small prefab written for each test.
 * Several tests compare the number of active tweens before and after a call, since a doubled
 * animation may not show in the values alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/widgets/FunctionalButton.h"
#include "game/ui/widgets/InkBar.h"
#include "game/ui/widgets/IntervalGauge.h"
#include "game/ui/widgets/RoundedButton.h"
#include "game/ui/widgets/SquaredButton.h"
#include "tests/game/config/StorageTestSupport.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

class WidgetsTest : public UiGameTest {
 protected:
  // The home window's start button, from content.
  FunctionalButton* StartButton(SceneObject*& window) {
    window = Spawn("ui/HomeWindow", &RootCanvas()->GetTransform());
    Frames(1);
    return window->GetTransform().Find("SafeArea/StartButton")->GetSceneObject().GetComponent<FunctionalButton>();
  }
  Vec2 Centre(Component& c) { return CentreOf(*c.GetSceneObject().GetComponent<RectTransform>()); }
};

TEST_F(WidgetsTest, PressShrinksAndAnEarlyReleaseBouncesBackFromThere) {
  SceneObject* home = nullptr;
  FunctionalButton* button = StartButton(home);
  Transform& t = button->GetTransform();
  const Vec2 at = Centre(*button);
  Push(PointerEventType::Down, at);
  Seconds(0.1f);
  // After 0.1 s the shrink must still be under way, strictly between full and pressed scale.
  // Otherwise the release below would not cut anything off.
  const float reached = t.LocalScale().x;
  EXPECT_LT(reached, 1.f);
  EXPECT_GT(reached, FunctionalButton::PRESSED_SCALE);
  Push(PointerEventType::Up, at);
  Frames(1);
  // One frame of the bounce has already run by now, which the tolerance of 0.02 allows for. A
  // bounce that began at the pressed or the full scale would miss it.
  EXPECT_NEAR(t.LocalScale().x, reached, 0.02f) << "the bounce starts where the shrink was cut off";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f);

  // A press held to the end settles at 88 %.
  Push(PointerEventType::Down, at);
  Seconds(0.3f);
  EXPECT_NEAR(t.LocalScale().x, FunctionalButton::PRESSED_SCALE, 1e-4f);
}

TEST_F(WidgetsTest, DisabledButtonsDimAndIgnoreTouches) {
  SceneObject* home = nullptr;
  FunctionalButton* button = StartButton(home);
  // The log subscribes when it is constructed, so it counts events from here on.
  EventLog events;
  button->SetButtonEnabled(false);
  auto* group = button->GetSceneObject().GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->Alpha(), 0.7f);
  EXPECT_EQ(button->GetSceneObject().GetComponent<Image>()->GetSprite().name, "ui/button_disabled");
  Tap(Centre(*button));
  EXPECT_EQ(events.Count(GameEventType::LevelStart), 0);
  button->SetButtonEnabled(true);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
  EXPECT_EQ(button->GetSceneObject().GetComponent<Image>()->GetSprite().name, "ui/button_green");
  // The same tap at the same place as before. The count going from 0 to 1 shows that the first tap
  // was refused by the button and did not simply miss it.
  Tap(Centre(*button));
  EXPECT_EQ(events.Count(GameEventType::LevelStart), 1);

  // These two buttons are built bare, with just a CanvasGroup beside them. No frame runs between
  // the setter and the checks, so the group has to change at once.
  SceneObject* o = SceneObject::Create("Rounded");
  auto* roundGroup = o->AddComponent<CanvasGroup>();
  o->AddComponent<RoundedButton>()->SetInteractable(false);
  EXPECT_FLOAT_EQ(roundGroup->Alpha(), 0.4f);
  EXPECT_FALSE(roundGroup->BlocksRaycasts());
  SceneObject* s = SceneObject::Create("Squared");
  auto* squareGroup = s->AddComponent<CanvasGroup>();
  s->AddComponent<SquaredButton>()->SetVisible(false);
  EXPECT_FLOAT_EQ(squareGroup->Alpha(), 0.f);
  EXPECT_FALSE(squareGroup->Interactable());
}

TEST_F(WidgetsTest, RestartedAnimationRunsOnceFromRestAndLoadingStopsIt) {
  SceneObject* home = nullptr;
  FunctionalButton* button = StartButton(home);
  button->StartAnimation();
  Seconds(0.2f);
  button->StartAnimation();
  // Read without running a frame: the restart itself must put the scale back to 1. Starting from
  // the enlarged scale would let the button grow with each restart.
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.f) << "back at rest";
  // Taken while the animation is running, so a further start must replace its tweens one for one
  // to leave the count unchanged.
  const size_t tweens = TweenManager::Current().ActiveCount();
  button->StartAnimation();
  EXPECT_EQ(TweenManager::Current().ActiveCount(), tweens) << "no second pulse or shine";
  Seconds(0.3f);
  EXPECT_GT(button->GetTransform().LocalScale().x, 1.01f);

  // Loading swaps the pulse for a spinner and shows the left icon for it. Ending it must undo
  // both: the icon goes back to hidden, and the pulse that was running before resumes.
  button->SetLoadingState(true);
  EXPECT_TRUE(button->IsSpinning());
  EXPECT_FALSE(button->IsPulsing());
  auto* left = home->GetTransform().Find("SafeArea/StartButton/LeftIcon");
  EXPECT_TRUE(left->GetSceneObject().ActiveSelf());
  button->SetLoadingState(false);
  EXPECT_FALSE(left->GetSceneObject().ActiveSelf()) << "it had no picture at creation";
  EXPECT_TRUE(button->IsPulsing());
}

// Bars wired by a small content tree of their own.
class BarsTest : public UiGameTest {
 protected:
  // The file has to be written before Open, and Open has to come before Spawn, which looks the
  // prefab up by the name "Bar". A second call would overwrite the first tree.
  SceneObject* Build(const std::string& tree) {
    WriteText(content.Root() / "prefabs" / "Bar.json", tree);
    content.Open();
    return Spawn("Bar");
  }
  TempAssets content;
};

TEST_F(BarsTest, InkBarColourFollowsTheFillThroughTheAnimation) {
  SceneObject* o = Build(R"({"name":"Bar","components":[{"type":"InkBar","_barFillImage":"@Fill",
      "_alertImage":"@Alert","_goodStateColor":"#00ff00ff","_averageStateColor":"#ffff00ff",
      "_fairStateColor":"#ff0000ff"}],
      "children":[{"name":"Fill","components":[{"type":"Image","_type":"Filled"}]},
                  {"name":"Alert","components":[{"type":"Image"}]}]})");
  auto* bar = o->GetComponent<InkBar>();
  Image* fill = o->GetTransform().Find("Fill")->GetSceneObject().GetComponent<Image>();
  const Color good{0, 1, 0, 1}, average{1, 1, 0, 1}, fair{1, 0, 0, 1};
  // The values sit on both sides of the limits: 0.75 is still good and 0.7499 is not, 0.2 is still
  // average and 0.19 is not. The last one also leaves the bar at 0.19 for the animation below.
  const std::pair<float, Color> cases[] = {{0.75f, good}, {0.7499f, average}, {0.2f, average}, {0.19f, fair}};
  for (auto [value, colour] : cases) {
    bar->SetBarValue(value, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(fill->FillAmount(), value);
    EXPECT_EQ(fill->GetColor(), colour) << value;
  }
  bar->SetBarValue(1.f, 1.f);  // from 0.19 up: fair, then average, then good
  // On a linear ramp the fill is 0.19 + 0.81 × 0.2 = 0.352 here, which is average, and 0.19 + 0.81
  // × 0.7 = 0.757 after the next wait, just past the limit for good.
  Seconds(0.2f);
  EXPECT_EQ(fill->GetColor(), average) << fill->FillAmount();
  Seconds(0.5f);
  EXPECT_EQ(fill->GetColor(), good) << fill->FillAmount();

  SceneObject& alert = o->GetTransform().Find("Alert")->GetSceneObject();
  EXPECT_FALSE(alert.ActiveSelf());
  // Hiding an alert that is already hidden must do no harm, and it makes sure that no blink is
  // part of the count taken next.
  bar->HideAlert();
  const size_t before = TweenManager::Current().ActiveCount();
  bar->ShowAlert();
  bar->ShowAlert();
  EXPECT_TRUE(alert.ActiveSelf());
  EXPECT_EQ(TweenManager::Current().ActiveCount(), before + 1) << "one blink only";
  bar->HideAlert();
  EXPECT_FALSE(alert.ActiveSelf());
}

TEST_F(BarsTest, IntervalGaugeRestartsFromItsStartAndNeverReportsTheCutFill) {
  SceneObject* o = Build(R"({"name":"Bar","components":[{"type":"IntervalGauge","_gaugeFillImage":"@View/Fill",
      "_canvas":"@","_gaugeViewParent":"@View"}],
      "children":[{"name":"View","children":[{"name":"Fill","components":[{"type":"Image","_type":"Filled"}]}]}]})");
  auto* gauge = o->GetComponent<IntervalGauge>();
  Image* fill = o->GetTransform().Find("View/Fill")->GetSceneObject().GetComponent<Image>();
  SceneObject& view = o->GetTransform().Find("View")->GetSceneObject();
  Frames(1);
  EXPECT_FALSE(view.ActiveSelf());
  EXPECT_EQ(fill->FillAmount(), 0.f);

  int first = 0, second = 0;
  gauge->Animate(1.f, [&] { ++first; });
  EXPECT_TRUE(view.ActiveSelf());
  Seconds(0.5f);
  EXPECT_GT(fill->FillAmount(), 0.4f);
  // Restarts halfway through. The first run would have ended 0.5 s from now, well within the wait
  // below, so its callback staying at 0 shows that it was dropped and not merely late.
  gauge->Animate(1.f, [&] { ++second; });
  // No frame has run since the restart, so the call itself must reset the fill.
  EXPECT_EQ(fill->FillAmount(), 0.f) << "restarted from where the fill began";
  EXPECT_TRUE(gauge->IsAnimating());
  Seconds(1.1f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(gauge->IsAnimating());
  EXPECT_EQ(fill->FillAmount(), 0.f) << "back at its start once full";
  EXPECT_TRUE(view.ActiveSelf()) << "visible until hidden";
  // Completion empties the fill but leaves the view up, so whoever starts the gauge also has to
  // hide it.
  gauge->HideGauge();
  EXPECT_FALSE(view.ActiveSelf());
}

}  // namespace
}  // namespace ml::test
