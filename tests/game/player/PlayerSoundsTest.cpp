/*
 * Checks which sounds the player causes by giving the audio a clip for each known name and
 * recording what the mixer starts. Tests touch a placed object, let time pass and compare the
 * recorded names in order. Heard() empties the record as it reads, so a call before the action
 * throws away earlier sounds and a call after it returns only the new ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/HeadlessMixer.h"
#include "game/core/GameSounds.h"
#include "game/pickups/GamblingMachine.h"
#include "game/player/PlayerSounds.h"
#include "game/stage/ShoppingItem.h"
#include "tests/game/player/PlayerFixture.h"

namespace ml {
namespace {

// The player template (which carries PlayerSounds) meeting what a course
// holds, with a short clip under every name the game plays.
class PlayerSoundsTest : public test::PlayerTest {
 protected:
  PlayerSoundsTest() {
    for (std::string_view name : GameSounds::ALL) {
      AudioClip clip;
      clip.name = std::string(name);
      clip.samples.assign(4410, 1000);
      runtime.Audio().AddClip(std::move(clip));
    }
    // The cast gives null for any other backend and the next line uses the result, so the runtime
    // has to come with the headless mixer.
    mixer = dynamic_cast<HeadlessMixer*>(&runtime.Audio().Backend());
    // Recording starts before the player is created, so whatever sounds then is in the record as
    // well. Tests that compare names call Heard() first.
    mixer->SetRecording(true);
    SpawnPlayer();
  }
  // What was started since the last call, by name.
  std::vector<std::string> Heard() {
    std::vector<std::string> names;
    for (const auto& r : mixer->Records()) names.push_back(r.name);
    mixer->ClearRecords();
    return names;
  }
  void Carry(int piles) {
    Stack().Generate(piles);
    runtime.RunFrames(1);
  }

  HeadlessMixer* mixer = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(PlayerSoundsTest, EachThingRunIntoHasItsSound) {
  struct Case {
    const char* prefab;
    const char* tag;
    Names expected;
  } cases[] = {
      {"pickups/MoneyPile", "PickableMoney", {"pile_pick"}},
      {"pickups/ObstacleMoney_100", "ObstacleMoney", {"money_lost"}},
      {"pickups/Supporter", "InteractiveCharacter", {"supporter_met"}},
      {"pickups/Enemy", "InteractiveCharacter", {"enemy_met"}},
      // The test setting makes the slot machine win and the lottery lose.
      {"pickups/SlotMachine", "SlotMachine", {"slot_spin", "gamble_win"}},
      {"pickups/LotteryMachine", "Lottery", {"lottery_spin", "gamble_lose"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    InGameEvents::Trigger(GameEventType::LevelStart);
    RunSeconds(1.5f);  // past any pause and series of the case before
    Heard();
    Carry(2);
    Touch(Place(c.prefab), c.tag);
    RunSeconds(0.7f);
    // The whole list is compared, so a sound too many fails as surely as a missing one. The wait
    // of 0.7 s has to cover a machine's spin and its outcome.
    EXPECT_EQ(Heard(), c.expected);
  }
}

TEST_F(PlayerSoundsTest, AMachineIsHeardSpinningBeforeItsOutcome) {
  Heard();
  Touch(Place("pickups/SlotMachine"), "SlotMachine");
  EXPECT_EQ(Heard(), Names{"slot_spin"});
  // Stops 0.1 s before the outcome to prove the silence; the next 0.15 s then end 0.05 s past it.
  RunSeconds(GamblingMachine::SPIN_SECONDS - 0.1f);
  EXPECT_TRUE(Heard().empty());
  RunSeconds(0.15f);
  EXPECT_EQ(Heard(), Names{"gamble_win"});
}

TEST_F(PlayerSoundsTest, ACatcherIsHeardTakingEachPile) {
  Carry(3);
  Heard();
  Touch(Place("pickups/MoneyCatcher"), "MoneyCatcher");
  RunSeconds(0.5f * 2.5f);
  EXPECT_EQ(Stack().CurrentStackCount(), 0);
  // Three piles give three separate sounds, not one for the whole catch.
  EXPECT_EQ(Heard(), (Names{"money_lost", "money_lost", "money_lost"}));
  RunSeconds(1.f);
  EXPECT_TRUE(Heard().empty()) << "an empty stack loses nothing more";
}

TEST_F(PlayerSoundsTest, AnItemTooDearIsRefusedAudiblyAndABoughtOneIsNot) {
  // Builds an item with its tag and trigger on a child and ShoppingItem on the parent. The price
  // is also part of the ID, so the two items, "item-500" and "item-50", count as different goods.
  auto item = [&](int price) {
    SceneObject* o = SceneObject::Create("Item");
    o->GetTransform().SetPosition({0, 0, 40});
    SceneObject* trigger = SceneObject::Create("Trigger", &o->GetTransform());
    trigger->SetTag("ShoppingItem");
    Collider* box = test::AddTrigger(trigger);
    auto* shop = o->AddComponent<ShoppingItem>();
    test::SetField(*shop, "_itemID", "item-" + std::to_string(price));
    test::SetField(*shop, "_itemPrice", price);
    test::SetField(*shop, "_collider", box);
    return o;
  };
  // Lies between the two prices, so 500 is refused and 50 can be paid.
  Balance() = 100;
  Heard();
  Touch(item(500), "ShoppingItem");
  EXPECT_EQ(Heard(), Names{"not_enough_money"});
  Touch(item(50), "ShoppingItem");
  EXPECT_TRUE(Heard().empty()) << "the purchase is the bus's to announce";
}

TEST_F(PlayerSoundsTest, SeriesPitchClimbsASemitoneAPileUpToAnOctave) {
  EXPECT_FLOAT_EQ(PlayerSounds::SeriesPitch(0), 1.f);
  // Each pile multiplies the pitch by 2^(1/12), so seven give 2^(7/12) = 1.4983 and twelve give 2.
  // Without the cap, 40 piles would reach about 10.
  EXPECT_NEAR(PlayerSounds::SeriesPitch(7), 1.4983f, 1e-4);  // a fifth
  EXPECT_FLOAT_EQ(PlayerSounds::SeriesPitch(12), 2.f);
  EXPECT_FLOAT_EQ(PlayerSounds::SeriesPitch(40), 2.f);
}

}  // namespace
}  // namespace ml
