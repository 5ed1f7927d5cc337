/*
 * Places the real shop area prefabs in a headless world and checks that they can be played
 * through. The parameterised test walks a runner from the goal line through the doors, then onto
 * the items, whose contact callback buys them, and reads the outcome from the event log, the save
 * record and the platform log. The second test places the three areas together to compare item
 * keys, then filters the content validator's report for shop issues.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ContentValidator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"
#include "game/GameContent.h"
#include "game/core/ContactTag.h"
#include "game/stage/GoalLine.h"
#include "game/stage/ShopDoor.h"
#include "game/stage/ShoppingFloor.h"
#include "game/stage/ShoppingItem.h"
#include "tests/game/stage/ShopFixture.h"

namespace ml {
namespace {

constexpr const char* SHOP_AREAS[] = {"stage/Shop_Cars", "stage/Shop_Gems", "stage/Shop_Clothes"};

class ShopTemplatesTest : public test::ShopTest, public ::testing::WithParamInterface<const char*> {
 protected:
  ShopTemplatesTest() { RegisterGameContent(); }

  SceneObject* Place(const char* name) {
    Prefab prefab = runtime.GetAssets().FindPrefab(name);
    EXPECT_TRUE(prefab) << name;
    return Instantiate(prefab, Vec3{0, 0, 100}, Quat::Identity());
  }

  // A character that reacts to goal lines and items as the player core does
  // with enough money in hand.
  test::Runner* Shopper() {
    // Starts one metre short of the area root that Place puts at z = 100, so the goal line is met
    // by walking into it.
    test::Runner* runner = MakeRunner({0, 0, 99});
    runner->onEnter = [this](Collider& other) {
      SceneObject& o = other.GetSceneObject();
      // A tagged object without a GoalLine is stored as null, which the test's null assertion then
      // reports.
      if (o.CompareTag(TagName(ContactTag::GoalLine))) goals.push_back(o.GetComponent<GoalLine>());
      if (o.CompareTag(TagName(ContactTag::ShoppingItem))) Purchase(*o.GetComponentInParent<ShoppingItem>());
    };
    return runner;
  }

  std::vector<GoalLine*> goals;
};

TEST_P(ShopTemplatesTest, RunThroughTheGoalAndDoorsOntoTheFloorAndBuyEverything) {
  // Subscribed before the area exists, so events raised while it is being placed are counted as
  // well.
  test::EventLog log;
  SceneObject* area = Place(GetParam());
  auto* floor = area->GetComponentInChildren<ShoppingFloor>();
  auto* door = area->GetComponentInChildren<ShopDoor>();
  ASSERT_TRUE(floor && door);
  const auto& items = floor->ShoppingItems();
  EXPECT_GE(items.size(), 3u);
  EXPECT_LE(items.size(), 5u);

  test::Runner* runner = Shopper();
  // About 114 steps of 0.15 m, since one long move could jump over the goal or door triggers
  // without touching them.
  for (float z = 99; z <= 116; z += 0.15f) MoveTo(runner, {0, 0, z}, 1);

  ASSERT_EQ(goals.size(), 1u) << "the goal line is crossed once";
  ASSERT_NE(goals[0], nullptr) << "the tagged goal line carries its behaviour";
  EXPECT_EQ(goals[0]->EndGameType(), EndGameType::Doors);
  EXPECT_TRUE(door->IsOpen());
  EXPECT_EQ(log.Count(GameEventType::PlayerEnteredShop), 1);
  EXPECT_EQ(floor->GetState(), ShoppingFloor::State::Entered);
  EXPECT_EQ(log.Count(GameEventType::ItemBought), 0) << "the way in is clear of items";

  for (const Ref<ShoppingItem>& item : items) {
    SCOPED_TRACE(item->ItemID());
    EXPECT_FALSE(item->IsSold());
    // Prices tuned with the simulator: a level earns about 900, so one or
    // two purchases per visit and a floor every two or three levels.
    EXPECT_GE(item->ItemPrice(), 200);
    EXPECT_LE(item->ItemPrice(), 800);
    EXPECT_EQ(item->GetComponentInChildren<Label>()->Text(), std::to_string(item->ItemPrice()));
    EXPECT_EQ(item->EndGameCamera(), &EndGameCamera());
  }
  // Contact alone does the buying here, through the runner's onEnter, so the checks for unsold
  // items have to come before this loop.
  for (const Ref<ShoppingItem>& item : items) MoveTo(runner, item->GetTransform().Position(), 2);

  for (const Ref<ShoppingItem>& item : items) EXPECT_TRUE(item->IsSold()) << item->ItemID();
  EXPECT_EQ(log.Count(GameEventType::ItemBought), static_cast<int>(items.size()));
  EXPECT_EQ(log.Count(GameEventType::AllItemBought), 1);
  EXPECT_EQ(BoughtKeys().size(), items.size());
  for (const auto& line : Platform().LogLines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(EveryShopArea, ShopTemplatesTest, ::testing::ValuesIn(SHOP_AREAS));

// Bought keys pile up over all floors until the rotation wraps.
TEST_F(ShopTemplatesTest, ItemKeysAreUniqueOverAllFloorsAndTheContentCheckPasses) {
  // The set drops repeats while count does not, so equal sizes prove the keys distinct. This test
  // has no parameter and must not call GetParam.
  std::set<std::string> keys;
  size_t count = 0;
  for (const char* name : SHOP_AREAS) {
    for (const Ref<ShoppingItem>& item : Place(name)->GetComponentInChildren<ShoppingFloor>()->ShoppingItems()) {
      keys.insert(item->ItemID());
      ++count;
    }
  }
  EXPECT_EQ(keys.size(), count);

  ContentValidator validator(runtime.GetAssets().Root());
  // Split into lines so that only issues naming shop content fail here.
  std::istringstream issues(validator.Run().ToString());
  for (std::string line; std::getline(issues, line);)
    EXPECT_TRUE(line.find("shop/") == std::string::npos && line.find("Shop_") == std::string::npos) << line;
}

}  // namespace
}  // namespace ml
