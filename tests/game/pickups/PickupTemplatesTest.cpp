/*
 * Walks a runner through real pickup templates, then feeds hand-written prefab files to the
 * content validator. In the first part, templates stand along the z axis, and a callback on the
 * runner reacts to each trigger by its tag, standing in for the player core. In the second, prefab
 * JSON goes into a temporary folder, and the validator reads that folder when the issues are
 * requested, so the files must be written first. The two fixtures share nothing but the registered
 * game content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ContentValidator.h"
#include "engine/ui/Label.h"
#include "game/GameContent.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/pickups/IInteractiveCharacter.h"
#include "game/pickups/InteractiveCharPatrol.h"
#include "game/pickups/ObstacleMoney.h"
#include "game/pickups/PickupValidatorRules.h"
#include "game/pickups/Prisoner.h"
#include "game/pickups/SlotMachine.h"
#include "tests/game/pickups/PickupFixture.h"

namespace ml {
namespace {

class PickupTemplatesTest : public test::PickupTest {
 protected:
  PickupTemplatesTest() { RegisterGameContent(); }
  // A missing template is reported by name but doesn't end the test here, because gtest's ASSERT
  // macros can't be used in a function that returns a value.
  SceneObject* Place(const char* name, Vec3 at) {
    Prefab prefab = runtime.GetAssets().FindPrefab(name);
    EXPECT_TRUE(prefab) << name;
    return Instantiate(prefab, at, Quat::Identity());
  }
};

// A run through one of each template, reacting the way the player core does.
TEST_F(PickupTemplatesTest, RunnerMeetsEachTemplateThroughItsTaggedTrigger) {
  test::EventCounter coins(GameEventType::CoinPicked);
  SceneObject* pile = Place("pickups/MoneyPile", {0, 0, 5});
  SceneObject* obstacle = Place("pickups/ObstacleMoney_100", {0, 0, 10});
  SceneObject* slot = Place("pickups/SlotMachine", {0, 0, 15});
  Place("pickups/Coin", {0, 0, 20});
  SceneObject* enemy = Place("pickups/Enemy", {0, 0, 25});
  // Stands at z 45, beyond the end of the run at 33, so it never shows up among the entered
  // triggers and is left to patrol undisturbed.
  SceneObject* walker = Place("pickups/EnemyPatrol", {0, 0, 45});
  Place("pickups/MoneyCatcher", {0, 0, 30});
  InGameEvents::Trigger(GameEventType::StageLoaded);

  test::Runner* runner = MakeRunner({0, 0, 0});
  // Parented to the runner, so the stack travels with it.
  SceneObject* stack = Instantiate(runtime.GetAssets().FindPrefab("pickups/StackPool"), &runner->GetTransform());
  auto* pool = stack->GetComponent<CharacterStackPool>();
  // Piles and obstacles carry their component on the tagged object itself; the slot machine and
  // the character have a tagged trigger whose component is looked up through the parents. Coins
  // and the money catcher need no reaction and are only recorded.
  runner->onEnter = [&](Collider& other) {
    SceneObject& o = other.GetSceneObject();
    if (o.CompareTag("PickableMoney")) pool->Store(o.GetComponent<PickableResource>(), 0);
    if (o.CompareTag("ObstacleMoney")) o.SetActive(false);
    if (o.CompareTag("SlotMachine")) o.GetComponentInParent<SlotMachine>()->PlayWin();
    if (o.CompareTag("InteractiveCharacter")) o.GetComponentInParent<Prisoner>()->OnCollisionPlayer();
  };
  // Around 220 small steps instead of one jump, so physics gets to see each trigger on the way.
  for (float z = 0; z <= 33; z += 0.15f) MoveTo(runner, {0, 0, z}, 1);

  // The order follows the z positions. "Untagged" is the coin at z 20, which is picked up without
  // a tag and is checked through the event counter instead.
  EXPECT_EQ(runner->entered, (std::vector<std::string>{"PickableMoney", "ObstacleMoney", "SlotMachine", "Untagged",
                                                       "InteractiveCharacter", "MoneyCatcher"}));
  EXPECT_EQ(pile->GetTransform().Parent(), &pool->GetTransform().Find("Pool")->GetTransform());
  EXPECT_EQ(pool->CurrentStackCount(), 1);
  EXPECT_EQ(obstacle->GetComponent<ObstacleMoney>()->PriceValue(), 100);
  // The runner has already deactivated the obstacle, yet its label must still be found.
  EXPECT_EQ(obstacle->GetComponentInChildren<Label>(true)->Text(), "-100");
  EXPECT_TRUE(slot->GetTransform().Find("Confetti")->GetSceneObject().GetComponent<ParticleSystem>()->IsPlaying());
  EXPECT_EQ(coins.count, 1);
  IInteractiveCharacter& character = *enemy->GetComponent<Prisoner>();
  EXPECT_EQ(character.CharacterType(), InteractiveCharacterType::Enemy);
  EXPECT_GT(character.MoneyValue(), 0);
  EXPECT_TRUE(walker->GetComponent<InteractiveCharPatrol>()->IsPatrolling());
  // The absolute value accepts a patrol to either side.
  EXPECT_GT(std::abs(walker->GetTransform().Find("Models")->LocalPosition().x), 0.5f) << "walking across the lane";

  // One stored pile plus three generated ones makes four.
  pool->Generate(3);
  EXPECT_EQ(pool->CurrentStackCount(), 4) << "the stack makes piles from the pile template";
  for (const auto& line : Platform().LogLines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// Works with a bare platform and world instead of a full runtime, since prefabs are only validated
// here, not run.
class PickupRulesTest : public ::testing::Test {
 protected:
  PickupRulesTest() {
    RegisterGameContent();
    RegisterPickupComponents();
    RegisterPickupValidatorRules();
    std::filesystem::create_directories(root_ / "prefabs" / "pickups");
  }
  ~PickupRulesTest() override {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void Prefab(const std::string& name, const std::string& json) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // validator reads it.
    std::ofstream(root_ / "prefabs" / "pickups" / (name + ".json")) << json;
  }
  std::string Issues() {
    ContentValidator validator(root_);
    return validator.Run().ToString();
  }

  HeadlessPlatform platform;
  World world;
  // The process ID keeps test processes running side by side out of each other's folders. Being a
  // member initialiser, the path is set before the constructor body creates the directories.
  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("moneylane-rules-" + std::to_string(::getpid()));
};

TEST_F(PickupRulesTest, TemplatesMissingWhatThePlayerCoreReliesOnAreNamed) {
  // The one correct template: its file name must not turn up in the issues at all.
  Prefab("Pile", R"({"name":"Pile","tag":"PickableMoney",
    "components":[{"type":"BoxCollider","isTrigger":true},{"type":"PickableResource"},{"type":"PickableMoney"}]})");
  Prefab("UntaggedObstacle", R"({"name":"Gate","components":[{"type":"BoxCollider","isTrigger":true},
    {"type":"ObstacleMoney","_priceValue":50}]})");
  Prefab("SolidCoin", R"({"name":"Coin","layer":"COIN",
    "components":[{"type":"SphereCollider"},{"type":"CoinController","Collider":"@"}]})");
  // The solid Body collider comes before the tagged trigger, which is what the expected message
  // about the first collider refers to.
  Prefab("Character",
         R"({"name":"C","components":[{"type":"Prisoner","_charPatrol":"@"},{"type":"InteractiveCharPatrol"}],
    "children":[{"name":"Body","components":[{"type":"BoxCollider"}]},
                {"name":"Trigger","tag":"InteractiveCharacter","components":[{"type":"BoxCollider","isTrigger":true}]}]})");
  Prefab("Slot", R"({"name":"Slot","components":[{"type":"SlotMachine"}],
    "children":[{"name":"Trigger","tag":"Lottery","components":[{"type":"BoxCollider","isTrigger":true}]}]})");
  // Breaks two rules at once, a width of 0 and no pile prefab, and both must be reported for the
  // same file.
  Prefab("Stack", R"({"name":"Stack","components":[{"type":"CharacterStackPool","_stackWidthNum":0}]})");

  const std::string issues = Issues();
  EXPECT_EQ(issues.find("pickups/Pile.json"), std::string::npos) << issues;
  // Each entry is matched as a substring, so neither the order of the issues nor the rest of a
  // message matters.
  for (const char* expected : {
           "UntaggedObstacle.json: @/ObstacleMoney: must be tagged \"ObstacleMoney\"",
           "SolidCoin.json: @/CoinController: Collider must be a trigger",
           "Character.json: @/Prisoner: the first collider",
           "Slot.json: @/SlotMachine: needs a trigger collider tagged \"SlotMachine\"",
           "Stack.json: @/CharacterStackPool: _stackWidthNum must be at least 1",
           "Stack.json: @/CharacterStackPool: _moneyPrefab is not set",
       })
    EXPECT_NE(issues.find(expected), std::string::npos) << expected << "\n" << issues;
}

}  // namespace
}  // namespace ml
