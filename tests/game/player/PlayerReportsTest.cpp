#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "game/ui/windows/GameUiComponents.h"
#include "game/ui/windows/PlayingWindow.h"
#include "game/ui/windows/StoredCoinArea.h"
#include "tests/game/player/PlayerFixture.h"

namespace ml {
namespace {

// The real playing window in the scene before the player is created, as
// the main scene has it.
class PlayerReportsTest : public test::PlayerTest {
 protected:
  PlayerReportsTest() {
    RegisterGameUiComponents();
    SceneObject* canvas = SceneObject::Create("UI");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    window = Place("ui/PlayingWindow", Vec3::Zero());
    window->GetTransform().SetParent(&canvas->GetTransform(), false);
    playing = window->GetComponent<PlayingWindow>();
    SpawnPlayer();
  }
  // Labels of the floating texts of one kind now under the window.
  std::vector<std::string> Texts(std::string_view component) {
    std::vector<std::string> out;
    window->Walk([&](SceneObject& o) {
      for (const auto& c : o.Components())
        if (c->TypeName() == component && !o.IsDestroyRequested())
          if (auto* label = o.GetComponentInChildren<Label>()) out.push_back(label->Text());
      return true;
    });
    return out;
  }
  std::string Balance() { return playing->CoinArea()->CoinText()->Text(); }

  SceneObject* window = nullptr;
  PlayingWindow* playing = nullptr;
};

TEST_F(PlayerReportsTest, GainsAndLossesFloatOverThePlayerAndRefreshTheBalance) {
  test::PlayerTest::Balance() = 40;
  SceneObject* pile = Place("pickups/MoneyPile");
  const int price = pile->GetComponent<PickableMoney>()->PriceValue();
  Touch(pile, "PickableMoney");
  EXPECT_EQ(Texts("GainedMoneyValueText"), std::vector<std::string>{"+" + std::to_string(price)});
  EXPECT_NE(Balance().find(std::to_string(40 + price)), std::string::npos) << Balance();

  // An obstacle met with the pile gone still shows minus its price.
  Stack().Take(ResourceType::Money);
  Touch(Place("pickups/ObstacleMoney_100"), "ObstacleMoney");
  EXPECT_EQ(Texts("LostMoneyValueText"), std::vector<std::string>{"-100"});
  EXPECT_EQ(test::PlayerTest::Balance(), 40 + price);
}

}  // namespace
}  // namespace ml
