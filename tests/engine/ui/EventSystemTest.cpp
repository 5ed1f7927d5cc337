#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace ml::test {
namespace {

struct Clicks {
  int clicks = 0, downs = 0, ups = 0;
  void Watch(Button& b) {
    b.onClick.AddListener([this] { ++clicks; });
    b.onPointerDown.AddListener([this] { ++downs; });
    b.onPointerUp.AddListener([this] { ++ups; });
  }
};

Button& MakeButton(SceneObject* parent, const char* name, Vec2 at, Vec2 size) {
  RectTransform& rt = UiTestWorld::Centered(parent, name, at, size);
  rt.GetSceneObject().AddComponent<Image>();
  return *rt.GetSceneObject().AddComponent<Button>();
}

constexpr Vec2 CENTRE{540, 960};

TEST(EventSystem, TopMostElementTakesThePress) {
  UiTestWorld w;
  Button& under = MakeButton(w.canvas, "Under", {0, 0}, {400, 400});
  Button& over = MakeButton(w.canvas, "Over", {0, 0}, {200, 200});  // later sibling: drawn on top
  // A canvas with a higher sorting order lies over both, but only on the left.
  SceneObject* popup = SceneObject::Create("Popup");
  popup->AddComponent<Canvas>()->SetSortingOrder(10);
  Button& top = MakeButton(popup, "Top", {-150, 0}, {100, 100});
  Clicks a, b, c;
  a.Watch(under);
  b.Watch(over);
  c.Watch(top);

  w.Tap(CENTRE);
  w.Tap(CENTRE + Vec2{150, 150});
  w.Tap(CENTRE + Vec2{-150, 0});
  EXPECT_EQ(b.clicks, 1);
  EXPECT_EQ(a.clicks, 1);
  EXPECT_EQ(c.clicks, 1);
}

TEST(EventSystem, ClickNeedsDownAndUpOnTheSameButton) {
  UiTestWorld w;
  w.ui.Events().SetDragThreshold(10000);  // moves here are not drags
  Button& left = MakeButton(w.canvas, "Left", {-200, 0}, {200, 200});
  Button& right = MakeButton(w.canvas, "Right", {200, 0}, {200, 200});
  Clicks l, r;
  l.Watch(left);
  r.Watch(right);

  w.Drag(CENTRE + Vec2{-200, 0}, CENTRE + Vec2{200, 0}, 3);
  EXPECT_EQ(l.downs, 1);
  EXPECT_EQ(l.ups, 1);  // the button pressed hears the release
  EXPECT_EQ(l.clicks + r.clicks, 0);
  EXPECT_EQ(r.downs, 0);

  // Leaving and coming back before the release still clicks.
  w.Drag(CENTRE + Vec2{-200, 0}, CENTRE + Vec2{-150, 0}, 2);
  EXPECT_EQ(l.clicks, 1);
}

TEST(EventSystem, EdgesThatCameBetweenTwoFramesReachTheButtonAFrameEach) {
  UiTestWorld w;
  Button& button = MakeButton(w.canvas, "Button", {0, 0}, {200, 200});
  Clicks b;
  b.Watch(button);

  // A quick tap: press and release before the next frame.
  w.Push(PointerEventType::Down, CENTRE);
  w.Push(PointerEventType::Up, CENTRE);
  w.engine.RunFrames(1);
  EXPECT_EQ(b.downs, 1);
  EXPECT_EQ(b.ups + b.clicks, 0) << "the release waits for the next frame";
  w.engine.RunFrames(1);
  EXPECT_EQ(b.ups, 1);
  EXPECT_EQ(b.clicks, 1);

  // Two taps and a cancelled press in one gap: two more clicks, none for
  // the cancel.
  for (PointerEventType end : {PointerEventType::Up, PointerEventType::Up, PointerEventType::Cancel}) {
    w.Push(PointerEventType::Down, CENTRE);
    w.Push(end, CENTRE);
  }
  w.engine.RunFrames(6);
  EXPECT_EQ(b.downs, 4);
  EXPECT_EQ(b.ups, 4);
  EXPECT_EQ(b.clicks, 3);
}

TEST(EventSystem, NonInteractableButtonsGetNoClick) {
  UiTestWorld w;
  Button& direct = MakeButton(w.canvas, "Direct", {-200, 0}, {200, 200});
  direct.SetInteractable(false);
  SceneObject* window = SceneObject::Create("Window", &w.canvas->GetTransform());
  RectTransform::Require(*window).StretchToParent();
  window->AddComponent<CanvasGroup>()->SetInteractable(false);
  Button& grouped = MakeButton(window, "Grouped", {200, 0}, {200, 200});
  Clicks d, g;
  d.Watch(direct);
  g.Watch(grouped);

  w.Tap(CENTRE + Vec2{-200, 0});
  w.Tap(CENTRE + Vec2{200, 0});
  EXPECT_EQ(d.clicks + d.downs + g.clicks + g.downs, 0);
  // They still take the touch: nothing behind them is pressed.
  EXPECT_TRUE(EventSystem::IsPointerOverUI(CENTRE + Vec2{200, 0}));
}

// The tint remembers the groups above a button between frames; every kind
// of change up there must still reach it.
TEST(EventSystem, ButtonTintFollowsEveryGroupChangeAbove) {
  UiTestWorld w;
  SceneObject* window = SceneObject::Create("Window", &w.canvas->GetTransform());
  RectTransform::Require(*window).StretchToParent();
  auto* group = window->AddComponent<CanvasGroup>();
  SceneObject* other = SceneObject::Create("Other", &w.canvas->GetTransform());
  RectTransform::Require(*other).StretchToParent();
  other->AddComponent<CanvasGroup>()->SetInteractable(false);
  Button& button = MakeButton(window, "Button", {0, 0}, {200, 200});
  auto* image = button.GetSceneObject().GetComponent<Image>();
  button.SetTargetGraphic(image);
  button.SetTransition(SelectableTransition::ColorTint);
  auto shownAlpha = [&] {
    w.engine.RunFrames(120);
    return image->GetColor().a;
  };
  const float NORMAL = 1.f, DISABLED = 0.5f;
  struct Step {
    const char* what;
    std::function<void()> change;
    float alpha;
  };
  const std::vector<Step> steps = {
      {"at rest", [] {}, NORMAL},
      {"group not interactable", [&] { group->SetInteractable(false); }, DISABLED},
      {"group disabled", [&] { group->SetEnabled(false); }, NORMAL},
      {"group enabled again", [&] { group->SetEnabled(true); }, DISABLED},
      {"group interactable again", [&] { group->SetInteractable(true); }, NORMAL},
      {"moved under another group", [&] { button.GetTransform().SetParent(&other->GetTransform()); }, DISABLED},
      {"that group ignores nothing, this one ignores its parents",
       [&] { button.GetSceneObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true); }, NORMAL},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_NEAR(shownAlpha(), step.alpha, 1e-3f) << step.what;
  }
}

// A button without a tint leaves the frame walk; given one later, by either
// half, it tints again. The tint lands on its colour exactly, rather than
// easing a float step short of it for good.
TEST(EventSystem, ButtonTintWakesWhenGivenAndLandsOnItsColour) {
  for (const bool graphicLast : {false, true}) {
    UiTestWorld w;
    Button& button = MakeButton(w.canvas, "Button", {0, 0}, {200, 200});
    auto* image = button.GetSceneObject().GetComponent<Image>();
    if (graphicLast)
      button.SetTransition(SelectableTransition::ColorTint);
    else
      button.SetTargetGraphic(image);
    button.SetInteractable(false);
    w.engine.RunFrames(30);
    EXPECT_EQ(image->GetColor(), Color::White()) << "no tint yet";

    graphicLast ? button.SetTargetGraphic(image) : button.SetTransition(SelectableTransition::ColorTint);
    w.engine.RunFrames(1);
    const Color first = image->GetColor();
    EXPECT_LT(first.a, 1.f) << "woken by the missing half";
    EXPECT_GT(first.a, 0.5f) << "easing, not jumping";
    // Colours compare with a tolerance; a tint short of its colour is not it.
    auto exactly = [](Color c) { return std::vector<float>{c.r, c.g, c.b, c.a}; };
    w.engine.RunFrames(120);
    EXPECT_EQ(exactly(image->GetColor()), exactly({0.78f, 0.78f, 0.78f, 0.5f}));
    button.SetInteractable(true);
    w.engine.RunFrames(120);
    EXPECT_EQ(exactly(image->GetColor()), exactly(Color::White()));
  }
}

TEST(EventSystem, PointerOverUiFollowsRaycastTargetsAndGroups) {
  UiTestWorld w;
  RectTransform& panel = UiTestWorld::Centered(w.canvas, "Panel", {0, 400}, {600, 300});
  auto* group = panel.GetSceneObject().AddComponent<CanvasGroup>();
  panel.GetSceneObject().AddComponent<Image>();
  RectTransform& deco = UiTestWorld::Centered(w.canvas, "Decoration", {0, -400}, {600, 300});
  deco.GetSceneObject().AddComponent<Image>()->SetRaycastTarget(false);
  RectTransform& nested = UiTestWorld::Centered(&panel.GetSceneObject(), "Nested", {0, 0}, {100, 100});
  auto* nestedGroup = nested.GetSceneObject().AddComponent<CanvasGroup>();
  nested.GetSceneObject().AddComponent<Image>();

  const Vec2 overPanel = CENTRE + Vec2{200, 400}, overNested = CENTRE + Vec2{0, 400};
  EXPECT_TRUE(EventSystem::IsPointerOverUI(overPanel));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(CENTRE + Vec2{0, -400}));
  EXPECT_FALSE(EventSystem::IsPointerOverUI({5, 5}));

  group->SetBlocksRaycasts(false);  // a hidden window lets touches through...
  EXPECT_FALSE(EventSystem::IsPointerOverUI(overPanel));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(overNested));  // ...all the way down
  nestedGroup->SetIgnoreParentGroups(true);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(overNested));

  // A disabled canvas takes nothing.
  group->SetBlocksRaycasts(true);
  w.canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_FALSE(EventSystem::IsPointerOverUI(overPanel));
}

// The canvases' order is kept between queries: every change to it between
// two of them, with no frame in between, shows in the second.
TEST(EventSystem, TopMostCanvasFollowsEveryOrderChangeBetweenQueries) {
  UiTestWorld w;
  MakeButton(w.canvas, "Base", {0, 0}, {600, 600});
  SceneObject* popup = SceneObject::Create("Popup");
  auto* popupCanvas = popup->AddComponent<Canvas>();
  popupCanvas->SetSortingOrder(10);
  MakeButton(popup, "Top", {0, 0}, {200, 200});
  RectTransform& holder = UiTestWorld::Centered(w.canvas, "Holder", {0, 0}, {600, 600});
  auto* holderGroup = holder.GetSceneObject().AddComponent<CanvasGroup>();
  Button& lifted = MakeButton(&holder.GetSceneObject(), "Lifted", {0, 0}, {100, 100});
  auto* liftedCanvas = lifted.GetSceneObject().AddComponent<Canvas>();
  auto topName = [&w] {
    w.ui.Layout();
    const SceneObject* o = UiRaycaster::Raycast(CENTRE).object;
    return o ? o->Name() : std::string("none");
  };

  EXPECT_EQ(topName(), "Top");
  popupCanvas->SetSortingOrder(-1);
  EXPECT_EQ(topName(), "Lifted");  // a nested canvas draws in its parent's place
  liftedCanvas->SetOverrideSorting(true);
  liftedCanvas->SetSortingOrder(20);
  popupCanvas->SetSortingOrder(10);
  EXPECT_EQ(topName(), "Lifted");
  holderGroup->SetBlocksRaycasts(false);  // a group above a lifted canvas still counts
  EXPECT_EQ(topName(), "Top");
  popupCanvas->SetEnabled(false);
  EXPECT_EQ(topName(), "Base");
  popupCanvas->SetEnabled(true);
  popup->SetActive(false);
  EXPECT_EQ(topName(), "Base");
  popup->SetActive(true);
  EXPECT_EQ(topName(), "Top");
  popupCanvas->SetRenderMode(RenderMode::WorldSpace);  // no camera to hit it through
  EXPECT_EQ(topName(), "Base");
}

TEST(EventSystem, EventTriggerReportsDownAndUpOfAnyElement) {
  UiTestWorld w;
  RectTransform& label = UiTestWorld::Centered(w.canvas, "Version", {0, 0}, {300, 80});
  label.GetSceneObject().AddComponent<Image>();
  auto* trigger = label.GetSceneObject().AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->onPointerDown.AddListener([&](const PointerEventData&) { seen.push_back("down"); });
  trigger->onPointerUp.AddListener([&](const PointerEventData&) { seen.push_back("up"); });
  trigger->onPointerClick.AddListener([&](const PointerEventData&) { seen.push_back("click"); });
  w.Tap(CENTRE);
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
}  // namespace ml::test
