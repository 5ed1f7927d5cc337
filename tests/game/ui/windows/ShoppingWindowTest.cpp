#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/windows/ShopJoystickView.h"
#include "game/ui/windows/ShoppingWindow.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

// A sold-out floor has nothing left to leave: the button goes, while a floor
// with items left keeps it.
TEST_F(UiGameTest, LeaveShopButtonGoesOnceTheFloorIsSoldOut) {
  SceneObject* window = Spawn("ui/ShoppingWindow", &RootCanvas()->GetTransform());
  runtime.RunFrames(1);
  Button* leave = nullptr;
  for (Button* b : window->GetComponentsInChildren<Button>()) leave = b;
  ASSERT_NE(leave, nullptr);
  InGameEvents::Trigger(GameEventType::ItemBought);
  runtime.RunFrames(1);
  EXPECT_TRUE(leave->GetSceneObject().ActiveInHierarchy());
  InGameEvents::Trigger(GameEventType::AllItemBought);
  runtime.RunFrames(1);
  EXPECT_FALSE(leave->GetSceneObject().ActiveInHierarchy());
}

// The floating joystick shows while a finger is down in the shop: the base
// where the drag began, the knob under the finger. The finger hint plays
// from the shop's entrance until that first touch.
TEST_F(UiGameTest, ShopJoystickShowsUnderTheFingerAndTheHintGivesWay) {
  SceneObject* window = Spawn("ui/ShoppingWindow", &RootCanvas()->GetTransform());
  auto* view = Find<ShopJoystickView>(window, "Joystick");
  auto* stick = Find<CanvasGroup>(window, "Joystick/Stick");
  SceneObject& hint = window->GetTransform().Find("Joystick/Hint")->GetSceneObject();
  Frames(1);
  Push(PointerEventType::Down, {300, 300});
  Frames(1);
  EXPECT_FALSE(view->IsShown()) << "not before the shop";
  Push(PointerEventType::Up, {300, 300});
  Frames(1);

  InGameEvents::Trigger(GameEventType::PlayerEnteredShop);
  Frames(1);
  EXPECT_TRUE(hint.ActiveInHierarchy());
  EXPECT_FLOAT_EQ(stick->Alpha(), 0.f);
  Push(PointerEventType::Down, {300, 300});
  Frames(1);
  Push(PointerEventType::Move, {300, 420});
  Frames(1);
  EXPECT_TRUE(view->IsShown());
  EXPECT_FLOAT_EQ(stick->Alpha(), 1.f);
  EXPECT_FALSE(hint.ActiveInHierarchy()) << "the hint gives way to the real finger " << hint.ActiveSelf() << " "
                                         << (void*)&hint << " " << (void*)&view->GetSceneObject();
  const Vec3 base = window->GetTransform().Find("Joystick/Stick/Base")->Position();
  const Vec3 knob = window->GetTransform().Find("Joystick/Stick/Knob")->Position();
  EXPECT_NEAR(knob.y, base.y + 120.f, 2.f) << "the knob under the finger, up the screen from the base";
  EXPECT_NEAR(knob.x, base.x, 1.f);
  Push(PointerEventType::Up, {300, 420});
  Frames(1);
  EXPECT_FLOAT_EQ(stick->Alpha(), 0.f);
}

}  // namespace
}  // namespace ml::test
