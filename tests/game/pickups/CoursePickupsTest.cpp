/*
 * Runs the course pickups in the headless engine and checks what they do when met, moved or left
 * to spin. A test builds a template tree, wires its serialized fields by name and clones it; only
 * the clone wakes, so wiring has to come before cloning. Where contact matters, runners are
 * teleported into and out of the triggers, with frames run in between so that physics can report
 * it. Results are read from the live copy, from callbacks and from counted events, and timed
 * behaviour after a known number of frames at 60 per second.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/pickups/CoinController.h"
#include "game/pickups/Gem.h"
#include "game/pickups/LotteryMachine.h"
#include "game/pickups/NotifiableTrigger.h"
#include "game/pickups/ObstacleMoney.h"
#include "game/pickups/ObstaclePriceLabel.h"
#include "game/pickups/SlotMachine.h"
#include "tests/game/pickups/PickupFixture.h"

namespace ml {
namespace {

using test::AddIdleParticles;
using test::AddTrigger;
using test::SetField;

// MachineTemplate returns a template that the test still has to clone, while MakeCoin returns a
// coin that is already live.
class CoursePickupsTest : public test::PickupTest {
 protected:
  // A machine at z = 10 whose tagged trigger is a child, with two effects.
  template <class Machine>
  SceneObject* MachineTemplate(const char* tag) {
    SceneObject* root = TemplateObject("Machine");
    root->GetTransform().SetPosition({0, 0, 10});
    SceneObject* trigger = TemplateObject("Trigger", root);
    trigger->SetTag(tag);
    BoxCollider* box = AddTrigger(trigger, {3, 2, 1});
    ParticleSystem* a = AddIdleParticles(TemplateObject("Confetti", root));
    ParticleSystem* b = AddIdleParticles(TemplateObject("Sparkles", root));
    auto* machine = root->AddComponent<Machine>();
    SetField(*machine, "_collider", box);
    // The list has to be a vector of Object*, since SetField picks its list branch by that exact
    // type; a vector of ParticleSystem* would fall through to the plain value branch.
    SetField(*machine, "_winEffects", std::vector<Object*>{a, b});
    return root;
  }

  // A coin at z = 10 under a course chip, with its burst template.
  SceneObject* MakeCoin() {
    SceneObject* burst = TemplateObject("CoinBurst");
    AddIdleParticles(burst);
    SceneObject* root = TemplateObject("Coin");
    root->SetLayer(Layers::COIN);
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    SceneObject* mesh = TemplateObject("Mesh", root);
    mesh->GetTransform().SetLocalPosition({0, 1, 0});
    auto* coin = root->AddComponent<CoinController>();
    SetField(*coin, "Collider", sphere);
    SetField(*coin, "_coinMesh", mesh);
    SetField(*coin, "_pickedEffect", Prefab::FromTemplate(burst, "CoinBurst"));
    SceneObject* chip = SceneObject::Create("Chip");
    SceneObject* live = Clone(root, &chip->GetTransform());
    live->GetTransform().SetPosition({0, 0, 10});
    return live;
  }

  // Whether the runner's pass through z = 10 and back out was seen.
  void PassThrough(test::Runner* runner) {
    // MoveTo sets the position and runs two frames, so a pass is two jumps and four frames. The
    // way back matters: a runner that stayed inside would not enter the trigger again on the next
    // pass.
    MoveTo(runner, {0, 0, 10});
    MoveTo(runner, {0, 0, 0});
  }
};

TEST_F(CoursePickupsTest, MachineReactsToItsFirstContactOnly) {
  struct Case {
    const char* name;
    bool win;
  };
  for (const Case c :
       {Case{"slot win", true}, Case{"slot lose", false}, Case{"lottery win", true}, Case{"lottery lose", false}}) {
    SCOPED_TRACE(c.name);
    // The case name also selects the machine type and the tag expected below, so a case needs its
    // "slot" prefix to get a SlotMachine.
    const bool slot = std::string_view(c.name).starts_with("slot");
    SceneObject* machine =
        Clone(slot ? MachineTemplate<SlotMachine>("SlotMachine") : MachineTemplate<LotteryMachine>("Lottery"));
    test::Runner* runner = MakeRunner({0, 0, 0});
    int reactions = 0;
    // What the player core does: find the machine above the trigger and play a result.
    runner->onEnter = [&](Collider& other) {
      auto* m = other.GetSceneObject().GetComponentInParent<GamblingMachine>();
      if (!m) return;
      ++reactions;
      c.win ? m->PlayWin() : m->PlayLose();
    };
    runtime.RunFrames(2);
    PassThrough(runner);
    PassThrough(runner);
    EXPECT_EQ(reactions, 1);
    EXPECT_EQ(runner->entered, std::vector<std::string>{slot ? "SlotMachine" : "Lottery"});
    for (auto* effect : machine->GetComponentsInChildren<ParticleSystem>())
      EXPECT_EQ(effect->IsPlaying(), c.win) << effect->GetSceneObject().Name();
    // Each case puts its machine at z = 10, so the old pair is removed before the next is built.
    // The frame runs inside the loop body, while the locals captured by the callback still exist.
    Destroy(machine);
    Destroy(&runner->GetSceneObject());
    runtime.RunFrames(1);
  }
}

TEST_F(CoursePickupsTest, CoinIsPickedOnceAndOnlyByThePlayerLayer) {
  test::EventCounter picked(GameEventType::CoinPicked);
  SceneObject* coin = MakeCoin();
  // The Ref turns false once the coin is destroyed. From then on neither coin nor mesh may be
  // used, so the last checks go through the chip.
  Ref<SceneObject> alive(coin);
  Transform* mesh = coin->GetTransform().Find("Mesh");
  runtime.RunFrames(10);
  EXPECT_FALSE(mesh->LocalRotation() == Quat::Identity()) << "spins while it waits";

  test::Runner* stranger = MakeRunner({0, 0, 0}, Layers::DEFAULT);
  PassThrough(stranger);
  // The stranger did enter the trigger, so physics lets the DEFAULT layer reach the coin and it is
  // the coin that ignores it.
  EXPECT_EQ(stranger->entered.size(), 1u);
  EXPECT_EQ(picked.count, 0);
  EXPECT_TRUE(alive);

  // Two of the character's colliders reach the coin in the same step.
  const float restY = mesh->Position().y;
  test::Runner* player = MakeRunner({3, 0, 10});
  test::Runner* second = MakeRunner({-3, 0, 10});
  runtime.RunFrames(2);
  // Both positions are set before a frame runs. MoveTo would run two frames after the first one,
  // and the contacts would fall in different steps.
  player->GetTransform().SetPosition({0, 0, 10});
  second->GetTransform().SetPosition({0, 0, 10});
  runtime.RunFrames(2);
  EXPECT_EQ(picked.count, 1);
  EXPECT_FALSE(coin->GetComponent<SphereCollider>()->IsEnabled());
  // Frames(0.3f) is 18, so this runs 14 frames, 16 with the two above. That is just short of 0.3
  // s: the mesh has climbed from its resting height of 1 to above 2.5, and the coin still exists.
  runtime.RunFrames(Frames(0.3f) - 4);
  EXPECT_GT(mesh->Position().y, 2.5f) << "rising towards y + 2";
  EXPECT_TRUE(alive);

  // Six more frames make 22, past the 18 of 0.3 s, so the coin is gone and its burst has taken its
  // place under the chip.
  runtime.RunFrames(6);
  EXPECT_FALSE(alive);
  EXPECT_EQ(picked.count, 1);
  SceneObject* chip = SceneObject::Find("Chip");
  ASSERT_EQ(chip->GetTransform().ChildCount(), 1);
  SceneObject& burst = chip->GetTransform().GetChild(0)->GetSceneObject();
  EXPECT_EQ(burst.Name(), "CoinBurst(Clone)");
  EXPECT_NEAR(burst.GetTransform().Position().y, restY + CoinController::RISE, 0.01f) << "where the risen coin was";
  EXPECT_EQ(burst.GetTransform().LocalScale(), Vec3::One());
  EXPECT_TRUE(burst.GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(CoursePickupsTest, NotifiableTriggerFiresForItsLayersOnceOrEveryTime) {
  struct Case {
    const char* name;
    bool oneShot;
    int firstLayer;  // layer of the first pass; the next two are on PLAYER
    int expected;
  };
  // Each case makes three passes, one by the first runner and two by the second. With a foreign
  // first layer the repeating trigger counts only the last two, and a one-shot still has its
  // single shot left for the second pass.
  const Case cases[] = {
      {"one-shot passed three times", true, Layers::PLAYER, 1},
      {"repeating passed three times", false, Layers::PLAYER, 3},
      {"foreign layer does not use up a one-shot", true, Layers::COIN, 1},
      {"foreign layer never notifies", false, Layers::COIN, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* zoneTemplate = TemplateObject("ShopStart");
    AddTrigger(zoneTemplate, {6, 2, 1});
    auto* t = zoneTemplate->AddComponent<NotifiableTrigger>();
    SetField(*t, "_disableWhenTriggered", c.oneShot);
    // COIN is outside this mask, which is what makes it the foreign layer in the cases above.
    SetField(*t, "_detectableLayer", Layers::Bit(Layers::PLAYER) | Layers::Bit(Layers::WALL));
    SceneObject* zone = Clone(zoneTemplate);
    zone->GetTransform().SetPosition({0, 0, 10});
    auto* trigger = zone->GetComponent<NotifiableTrigger>();
    std::vector<std::string> notified;
    trigger->OnTriggered().AddListener([&](Collider& other) { notified.push_back(other.GetSceneObject().Name()); });

    test::Runner* first = MakeRunner({0, 0, 0}, c.firstLayer);
    first->GetSceneObject().SetName("first");
    PassThrough(first);
    Destroy(&first->GetSceneObject());
    test::Runner* player = MakeRunner({0, 0, 0});
    PassThrough(player);
    PassThrough(player);
    EXPECT_EQ(static_cast<int>(notified.size()), c.expected);
    // The last name is "first" only if the first runner used up a one-shot. In the other three
    // cases the second runner, which keeps its default name, made the last notification.
    EXPECT_EQ(notified.back(), c.firstLayer == Layers::PLAYER && c.oneShot ? "first" : "Runner");
    Destroy(zone);
    Destroy(&player->GetSceneObject());
    runtime.RunFrames(1);
  }
}

TEST_F(CoursePickupsTest, PilePriceIsTakenAtCreationAndChangedOnlyThroughItsSetter) {
  SceneObject* pile = Clone(PileTemplate(25));
  auto* money = pile->GetComponent<PickableMoney>();
  EXPECT_EQ(money->PriceValue(), 25);
  money->SetPriceValue(40);
  EXPECT_EQ(money->PriceValue(), 40);
  // The placed value stays: a copy of the pile starts from it again.
  EXPECT_EQ(Clone(pile)->GetComponent<PickableMoney>()->PriceValue(), 25);

  int completed = 0;
  money->Move({3, 1, 4}, [&] { ++completed; });
  // The move takes more than 3 and at most 8 frames: after three the pile is still under way,
  // after five more it stands on the target and the callback has run once.
  runtime.RunFrames(3);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(pile->GetTransform().Position() == (Vec3{3, 1, 4}));
  runtime.RunFrames(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(pile->GetTransform().Position(), (Vec3{3, 1, 4}));
  money->Move({0, 0, 0});  // no callback is fine
  runtime.RunFrames(8);
  EXPECT_EQ(pile->GetTransform().Position(), Vec3::Zero());
}

TEST_F(CoursePickupsTest, ObstacleSpinsAndItsBoardShowsThePrice) {
  SceneObject* root = TemplateObject("Obstacle");
  root->SetTag("ObstacleMoney");
  SceneObject* model = TemplateObject("Model", root);
  auto* obstacle = root->AddComponent<ObstacleMoney>();
  SetField(*obstacle, "_priceValue", 1500);
  SetField(*obstacle, "_resourceModel", &model->GetTransform());
  SceneObject* board = TemplateObject("Board", root);
  board->AddComponent<RectTransform>();
  auto* label = board->AddComponent<Label>();
  auto* price = board->AddComponent<ObstaclePriceLabel>();
  SetField(*price, "_obstacle", obstacle);
  SetField(*price, "_label", label);

  SceneObject* live = Clone(root);
  EXPECT_EQ(live->GetComponent<ObstacleMoney>()->PriceValue(), 1500);
  // No frame has run since the clone, so the text is already filled in when Clone returns.
  EXPECT_EQ(live->GetTransform().Find("Board")->GetSceneObject().GetComponent<Label>()->Text(), "-1,500");
  Transform* spinning = live->GetTransform().Find("Model");
  // The three runs add up to a quarter, a whole and one and a half turns. Angle gives the smallest
  // angle between two rotations, so 360 degrees reads as 0 and 540 as 180.
  runtime.RunFrames(Frames(ObstacleMoney::SPIN_SECONDS / 4));
  EXPECT_NEAR(Quat::Angle(spinning->LocalRotation(), Quat::Identity()), 90.f, 3.f) << "a quarter turn";
  runtime.RunFrames(Frames(ObstacleMoney::SPIN_SECONDS * 3 / 4));
  EXPECT_NEAR(Quat::Angle(spinning->LocalRotation(), Quat::Identity()), 0.f, 3.f) << "a full turn, and on";
  runtime.RunFrames(Frames(ObstacleMoney::SPIN_SECONDS / 2));
  EXPECT_NEAR(Quat::Angle(spinning->LocalRotation(), Quat::Identity()), 180.f, 3.f);
}

TEST_F(CoursePickupsTest, GemSpinsAndSparklesAndStopsBoth) {
  for (const bool withSparkles : {true, false}) {
    SCOPED_TRACE(withSparkles ? "with sparkles" : "without sparkles");
    SceneObject* root = TemplateObject("Gem");
    SceneObject* model = TemplateObject("Model", root);
    auto* gem = root->AddComponent<Gem>();
    SetField(*gem, "_gemModel", &model->GetTransform());
    // Without sparkles the field stays unset, and the gem has to start and stop its spin with no
    // effect to drive.
    if (withSparkles) SetField(*gem, "_sparkleEffect", AddIdleParticles(TemplateObject("Sparkles", root)));
    SceneObject* live = Clone(root);
    runtime.RunFrames(20);
    Transform* spinning = live->GetTransform().Find("Model");
    EXPECT_FALSE(spinning->LocalRotation() == Quat::Identity());
    auto* sparkles = live->GetComponentInChildren<ParticleSystem>();
    if (withSparkles) {
      EXPECT_TRUE(sparkles->IsPlaying());
    }

    live->GetComponent<Gem>()->StopAnimate();
    const Quat stopped = spinning->LocalRotation();
    runtime.RunFrames(10);
    EXPECT_EQ(spinning->LocalRotation(), stopped);
    if (withSparkles) {
      EXPECT_FALSE(sparkles->IsPlaying());
    }
  }
}

}  // namespace
}  // namespace ml
