/*
 * Brings the spawned player into contact with pickups, machines, characters, shop items and the
 * goal, and checks the saved balance, the carried piles, the earnings reported to the result
 * window and which movers are enabled. A test usually sets stack and balance, places a template
 * out of reach, and then Touch moves its tagged trigger onto the character and runs two frames for
 * physics to notice. Balance, stack and earnings live on through a test, so tests that loop over
 * cases reset the first two and compare earnings by difference where they check them. Amounts and
 * odds come from the fixture's character setting.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/pickups/LotteryMachine.h"
#include "game/pickups/PickableResource.h"
#include "game/pickups/Prisoner.h"
#include "game/pickups/SlotMachine.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/stage/GoalLine.h"
#include "game/stage/ShoppingItem.h"
#include "tests/game/player/PlayerFixture.h"

namespace ml {
namespace {

using test::EventCounter;

class PlayerCoreTest : public test::PlayerTest {
 protected:
  PlayerCoreTest() { SpawnPlayer(); }

  // Needs an empty stack, since Generate adds piles and the check compares the total. Piles made
  // this way don't touch the balance; the full-stack test relies on that.
  void Carry(int piles) {
    Stack().Generate(piles);
    runtime.RunFrames(1);
    ASSERT_EQ(Stack().CurrentStackCount(), piles);
  }
  // A shop item built as a shop floor has it: a tagged trigger below it.
  ShoppingItem* Item(int price) {
    SceneObject* item = SceneObject::Create("Item");
    item->GetTransform().SetPosition({0, 0, 40});
    SceneObject* trigger = SceneObject::Create("Trigger", &item->GetTransform());
    trigger->SetTag("ShoppingItem");
    Collider* box = test::AddTrigger(trigger);
    auto* shop = item->AddComponent<ShoppingItem>();
    // A new ID for each item, so cases within one test never share one.
    test::SetField(*shop, "_itemID", "item-" + std::to_string(++items_));
    test::SetField(*shop, "_itemPrice", price);
    test::SetField(*shop, "_collider", box);
    return shop;
  }
  int items_ = 0;
};

TEST_F(PlayerCoreTest, MoneyPileIsCreditedAndStacked) {
  Balance() = 10;
  SceneObject* pile = Place("pickups/MoneyPile");
  // Read from the template, so the test holds whatever the pile is worth.
  const int price = pile->GetComponent<PickableMoney>()->PriceValue();
  Touch(pile, "PickableMoney");
  EXPECT_EQ(Balance(), 10 + price);
  EXPECT_EQ(Earnings(), price);
  EXPECT_EQ(Stack().CurrentStackCount(), 1);
  EXPECT_TRUE(pile->GetTransform().IsChildOf(&Stack().GetTransform()));
}

// The stack limit applies to piles only, never to the money: the price is credited although the
// pile can't be carried and keeps its collider.
TEST_F(PlayerCoreTest, PileMetWithFullStackIsCreditedButStaysOnTheCourse) {
  Carry(Stack().MaxStackCount());
  SceneObject* pile = Place("pickups/MoneyPile");
  const int price = pile->GetComponent<PickableMoney>()->PriceValue();
  Touch(pile, "PickableMoney");
  EXPECT_EQ(Balance(), price);
  EXPECT_EQ(Stack().CurrentStackCount(), Stack().MaxStackCount());
  EXPECT_EQ(pile->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(pile->GetComponent<BoxCollider>()->IsEnabled()) << "still pickable";
}

// An obstacle takes its price and exactly one pile, only while piles are
// carried; it disappears either way.
TEST_F(PlayerCoreTest, ObstacleTakesPriceAndOnePileOnlyFromACarriedStack) {
  // With 3 piles, 500 - 100 leaves 400 and 2 piles. With 1 pile and a balance of 60, the balance
  // stops at 0 while the earnings still count the full -100. Without piles nothing is charged.
  struct Case {
    int piles, balance, expectedBalance, expectedPiles, expectedEarnings;
  } cases[] = {{0, 500, 500, 0, 0}, {3, 500, 400, 2, -100}, {1, 60, 0, 0, -100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piles);
    while (Stack().CurrentStackCount() > 0) Stack().Take(ResourceType::Money);
    if (c.piles) Carry(c.piles);
    Balance() = c.balance;
    // Earnings add up over the cases, so only the difference belongs to this one.
    const int before = Earnings();
    SceneObject* obstacle = Place("pickups/ObstacleMoney_100");
    Touch(obstacle, "ObstacleMoney");
    EXPECT_EQ(Balance(), c.expectedBalance);
    EXPECT_EQ(Stack().CurrentStackCount(), c.expectedPiles);
    EXPECT_EQ(Earnings() - before, c.expectedEarnings);
    EXPECT_FALSE(obstacle->ActiveSelf());
  }
}

// The slot machine always wins and the lottery always loses with the test
// setting: +25 makes two piles, −25 burns two and never goes below 0.
TEST_F(PlayerCoreTest, GamblingMachinesPayOrChargeAndAdjustTheStack) {
  InGameEvents::Trigger(GameEventType::LevelStart);
  Carry(3);
  Balance() = 10;
  SceneObject* slot = Place("pickups/SlotMachine");
  Touch(slot, "SlotMachine");
  // 10 + 25 = 35, and two new piles on top of three make five.
  EXPECT_EQ(Balance(), 35);
  EXPECT_EQ(Stack().CurrentStackCount(), 5);
  EXPECT_EQ(Earnings(), 25);
  EXPECT_FALSE(Tagged(slot, "SlotMachine")->GetComponent<Collider>()->IsEnabled()) << "used once";

  // Outlasts the 1.2 second pause of the first machine before the second is met.
  RunSeconds(1.5f);
  SceneObject* lottery = Place("pickups/LotteryMachine");
  Balance() = 10;
  Touch(lottery, "Lottery");
  // 10 - 25 stops at 0, but the earnings take the whole -25, which cancels the 25 won before.
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(Stack().CurrentStackCount(), 3);
  EXPECT_EQ(Earnings(), 0) << "the result counts the configured loss";
  EXPECT_FALSE(Tagged(lottery, "Lottery")->GetComponent<Collider>()->IsEnabled());
}

TEST_F(PlayerCoreTest, MachinesPauseRunningFor1_2Seconds) {
  InGameEvents::Trigger(GameEventType::LevelStart);
  // Gives the lane mover time to get going, so that the standstill checked below can only come
  // from the machine.
  runtime.RunFrames(2);
  ASSERT_TRUE(lane->IsRunning());
  Touch(Place("pickups/SlotMachine"), "SlotMachine");
  EXPECT_FALSE(lane->EnableMovement());
  EXPECT_FALSE(steering->EnableMovement());
  const float z = root->GetTransform().Position().z;
  RunSeconds(1.0f);
  EXPECT_NEAR(root->GetTransform().Position().z, z, 1e-4f) << "standing at the machine";
  EXPECT_FALSE(lane->EnableMovement());
  // 15 more frames bring the time since contact to roughly 1.27 seconds, just past the pause; the
  // check before it fell at about 1.03.
  RunSeconds(0.25f);
  EXPECT_TRUE(lane->EnableMovement());
  EXPECT_TRUE(steering->EnableMovement());
}

TEST_F(PlayerCoreTest, CourseCharactersStopThePlayerAndEnemiesTakeMoney) {
  // Both characters get the same value, so the difference lies in their type alone: the enemy
  // takes 35 and three piles, the supporter stops the player but takes nothing.
  struct Case {
    const char* prefab;
    int moneyValue, expectedBalance, expectedPiles;
  } cases[] = {{"pickups/Enemy", 35, 65, 2}, {"pickups/Supporter", 35, 100, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    InGameEvents::Trigger(GameEventType::LevelStart);
    while (Stack().CurrentStackCount() > 0) Stack().Take(ResourceType::Money);
    Carry(5);
    Balance() = 100;
    SceneObject* character = Place(c.prefab);
    test::SetField(*character->GetComponent<Prisoner>(), "_moneyValue", c.moneyValue);
    Touch(character, "InteractiveCharacter");
    EXPECT_EQ(Balance(), c.expectedBalance);
    EXPECT_EQ(Stack().CurrentStackCount(), c.expectedPiles);
    EXPECT_FALSE(lane->EnableMovement());
    // 54 frames, plus those Touch ran, stay just under one second; the next 12 go past it.
    RunSeconds(0.9f);
    EXPECT_FALSE(lane->EnableMovement());
    RunSeconds(0.2f);
    EXPECT_TRUE(lane->EnableMovement()) << "a 1 s pause";
  }
}

// The share of the stack that goes equals the share of the balance spent.
TEST_F(PlayerCoreTest, PurchaseTakesPriceAndMatchingShareOfTheStack) {
  // A price of 50 out of 200 is a quarter, so 5 of 20 piles go. Spending the whole balance takes
  // the whole stack, and an item dearer than the balance is refused. A free item is sold even at a
  // balance of 0, where the share would be 0 / 0, and costs no piles.
  struct Case {
    int balance, piles, price;
    bool bought;
    int expectedBalance, expectedPiles;
  } cases[] = {
      {200, 20, 50, true, 150, 15}, {200, 20, 250, false, 200, 20}, {0, 0, 0, true, 0, 0},
      {50, 4, 50, true, 0, 0},      {30, 3, 0, true, 30, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balance << " " << c.piles << " " << c.price);
    while (Stack().CurrentStackCount() > 0) Stack().Take(ResourceType::Money);
    if (c.piles) Carry(c.piles);
    Balance() = c.balance;
    EventCounter bought(GameEventType::ItemBought);
    // The platform's haptic list only grows, so a refused item is recognised by an unchanged
    // length.
    const size_t haptics = runtime.Headless()->Haptics().size();
    ShoppingItem* item = Item(c.price);
    Touch(&item->GetSceneObject(), "ShoppingItem");
    EXPECT_EQ(item->IsSold(), c.bought);
    EXPECT_EQ(Balance(), c.expectedBalance);
    EXPECT_EQ(Stack().CurrentStackCount(), c.expectedPiles);
    EXPECT_EQ(bought.count, c.bought ? 1 : 0);
    if (c.bought) {
      EXPECT_EQ(runtime.Headless()->Haptics().back(), HapticType::MediumImpact);
    } else {
      EXPECT_EQ(runtime.Headless()->Haptics().size(), haptics) << "a refused item gives no haptic";
    }
  }
}

TEST_F(PlayerCoreTest, MoneyCatcherTakesMoneyEachIntervalWhileInsideAnyZone) {
  Carry(5);
  Balance() = 100;
  SceneObject* first = Place("pickups/MoneyCatcher");
  // Set apart from the first zone, so the player enters each one only when Touch brings it over.
  SceneObject* second = Place("pickups/MoneyCatcher", {0, 0, 80});
  Touch(first, "MoneyCatcher");
  EXPECT_EQ(Balance(), 90) << "the first loss comes at once";
  EXPECT_EQ(Stack().CurrentStackCount(), 4);
  Touch(second, "MoneyCatcher");
  EXPECT_EQ(Balance(), 90) << "one routine for overlapping zones";

  RunSeconds(0.5f);  // one interval after the first loss
  EXPECT_EQ(Balance(), 80);
  // Losing goes on until the last zone is left; stopping at the first exit would make overlapping
  // zones harmless too early.
  Leave(first, "MoneyCatcher");
  EXPECT_TRUE(core->IsLosingStack()) << "still inside the second zone";
  Leave(second, "MoneyCatcher");
  EXPECT_FALSE(core->IsLosingStack());
  // Read after both exits, so the wait that follows tests only that nothing more is taken.
  const int left = Balance();
  RunSeconds(2.f);
  EXPECT_EQ(Balance(), left);
  EXPECT_EQ(Earnings(), -(100 - left));
}

TEST_F(PlayerCoreTest, MoneyCatcherTakesThreeAmountsOverTwoAndAHalfIntervals) {
  Carry(3);
  Balance() = 100;
  Touch(Place("pickups/MoneyCatcher"), "MoneyCatcher");
  // Touch has already run two frames, which are subtracted to land at 2.5 intervals. Losses fall
  // at 0, 0.5 and 1.0 seconds: 100 - 3 * 10 = 70, and one pile each time empties the stack of
  // three.
  RunSeconds(0.5f * 2.5f - 2.f / 60.f);
  EXPECT_EQ(Balance(), 70);
  EXPECT_EQ(Stack().CurrentStackCount(), 0);
  RunSeconds(2.f);
  EXPECT_EQ(Balance(), 70) << "nothing is lost from an empty stack, whatever the balance";
}

TEST_F(PlayerCoreTest, GoalIsReachedOnceAndSteersToTheMiddle) {
  EventCounter reached(GameEventType::PlayerReachGoal);
  // Starts off centre; otherwise the steering to the middle would prove nothing.
  Character().SetLocalPosition({1.5f, 0, 0});
  runtime.RunFrames(1);
  InGameEvents::Trigger(GameEventType::LevelStart);
  SceneObject* goal = SceneObject::Create("GoalLine");
  goal->SetTag("GoalLine");
  goal->GetTransform().SetPosition({0, 0, 80});
  test::SetField(*goal->AddComponent<GoalLine>(), "_collider", test::AddTrigger(goal, {10, 3, 0.5f}));
  Touch(goal, "GoalLine");
  EXPECT_EQ(steering->RequiredX(), 0.f);
  // Leaving first makes the second touch a genuine new entry, which must not announce the goal
  // again.
  Leave(goal, "GoalLine");
  Touch(goal, "GoalLine");
  EXPECT_EQ(reached.count, 1);
  EXPECT_TRUE(core->IsReachedGoal());
  EXPECT_FALSE(steering->AllowInput());
  EXPECT_TRUE(lane->EnableMovement()) << "runs on into the shop";
  RunSeconds(1.f);
  EXPECT_NEAR(Character().LocalPosition().x, 0.f, 0.01f);
}

TEST_F(PlayerCoreTest, DeathStepRunsOnce) {
  EventCounter deaths(GameEventType::PlayerDeath);
  InGameEvents::Trigger(GameEventType::LevelStart);
  core->OnDeath();
  // The repeated call must change nothing: one death event, however often a death is reported.
  core->OnDeath();
  EXPECT_EQ(deaths.count, 1);
  EXPECT_TRUE(core->IsDead());
  EXPECT_FALSE(lane->EnableMovement());
  EXPECT_FALSE(root->GetTransform().Find("GroundCollider")->GetSceneObject().ActiveSelf());
  EXPECT_EQ(runtime.Headless()->Haptics().back(), HapticType::Failure);
}

// The pause would end after 1.2 seconds, within the 2 seconds run here, and its end must not
// switch the movers of a dead player back on.
TEST_F(PlayerCoreTest, DeathDuringAMachinePauseKeepsThePlayerStopped) {
  InGameEvents::Trigger(GameEventType::LevelStart);
  Touch(Place("pickups/SlotMachine"), "SlotMachine");
  core->OnDeath();
  RunSeconds(2.f);
  EXPECT_FALSE(lane->EnableMovement());
  EXPECT_FALSE(steering->EnableMovement());
}

// Before the start lane and joystick are off; the run uses lane and steering, the shop only the
// joystick, and once everything is bought the joystick stops as well.
TEST_F(PlayerCoreTest, LevelPhasesSwitchTheMovers) {
  auto* joystick = core->GetComponent<PlayerJoystickMovement>();
  EXPECT_FALSE(lane->EnableMovement());
  InGameEvents::Trigger(GameEventType::LevelStart);
  EXPECT_TRUE(lane->EnableMovement());
  EXPECT_TRUE(steering->EnableMovement());
  EXPECT_FALSE(joystick->EnableMovement());

  InGameEvents::Trigger(GameEventType::PlayerEnteredShop);
  EXPECT_TRUE(core->IsShopping());
  EXPECT_FALSE(lane->EnableMovement());
  EXPECT_FALSE(steering->EnableMovement());
  EXPECT_TRUE(joystick->EnableMovement());
  EXPECT_FALSE(core->GetComponent<Rigidbody>()->IsKinematic());
  EXPECT_FALSE(root->GetTransform().Find("GroundCollider")->GetSceneObject().ActiveSelf());

  SceneObject* cam = SceneObject::Create("MainCamera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  // The camera is 5 to the side and 3 above. Facing it directly would tilt the forward vector to
  // about (0.86, 0.51, 0); with the height ignored it is (1, 0, 0).
  cam->GetTransform().SetPosition(Character().Position() + Vec3{5, 3, 0});
  InGameEvents::Trigger(GameEventType::AllItemBought);
  EXPECT_FALSE(joystick->EnableMovement());
  EXPECT_NEAR(Character().Forward().x, 1.f, 1e-3f) << "faces the camera about the vertical axis";
  EXPECT_NEAR(Character().Forward().y, 0.f, 1e-3f);
}

TEST_F(PlayerCoreTest, SkinChangeAnnouncesTheLoadedSkin) {
  // Created after the player has spawned, so only the load caused by the skin change is counted.
  EventCounter loaded(GameEventType::CharSkinLoaded);
  InGameEvents::Trigger(GameEventType::SkinChanged);
  EXPECT_EQ(loaded.count, 1);
}

}  // namespace
}  // namespace ml
