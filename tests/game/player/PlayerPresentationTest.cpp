/*
 * Checks what the player shows: the animator states, the spawned template, the ragdoll and the
 * confetti. The animation tests change the game through events, the stack and touches, let frames
 * run and read the animator's parameters back; StartLevel comes first wherever the animation is to
 * follow the game by itself. The spawn tests let StageLoaded create the player from a marker in a
 * small level, and the ragdoll tests clone a model built in code, so neither calls SpawnPlayer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/loop/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Logger.h"
#include "game/player/CharacterEffectRenderer.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/RagdollActivator.h"
#include "game/player/RandomIntBehaviour.h"
#include "tests/game/player/PlayerFixture.h"

namespace ml {
namespace {

// The animator is looked up once, on the model the template comes with. After a skin change it
// still points to the old model, so that test keeps a pointer to the new one.
class PlayerAnimationTest : public test::PlayerTest {
 protected:
  PlayerAnimationTest() {
    SpawnPlayer();
    animator = Character().Find("Model")->GetSceneObject().GetComponent<Animator>();
  }
  void StartLevel() {
    // Set before the event, so that a handler reading the flag already finds the level started.
    GameManager::LevelStarted = true;
    InGameEvents::Trigger(GameEventType::LevelStart);
    runtime.RunFrames(2);
  }
  bool Is(const char* name) const { return animator->GetBool(name); }
  // The body state whose bool is on; "" when none (Victory clears them all).
  std::string Body() const {
    // The names are joined instead of returning the first, so two states on at once read as
    // "IdleRunning" and fail each comparison. This makes every Body() check also a check that the
    // states exclude one another.
    std::string on;
    for (const char* name : {"Idle", "Running", "HappyIdle", "GamblingWin", "GamblingLose"})
      if (Is(name)) on += name;
    return on;
  }
  Animator* animator = nullptr;
};

TEST_F(PlayerAnimationTest, NothingIsTouchedBeforeTheLevelStarts) {
  Stack().Generate(2);
  // With Idle cleared by hand and piles in the stack, a single update of the animator would show
  // as a body state or as carrying arms.
  animator->SetBool("Idle", false);
  RunSeconds(0.5f);
  EXPECT_EQ(Body(), "");
  EXPECT_FALSE(Is("ArmsCarrying"));
}

TEST_F(PlayerAnimationTest, RunsAndCarriesOnTheCourse) {
  StartLevel();
  EXPECT_EQ(Body(), "Running");
  EXPECT_FALSE(Is("ArmsCarrying"));
  Stack().Generate(1);
  runtime.RunFrames(1);
  EXPECT_TRUE(Is("ArmsCarrying"));
}

TEST_F(PlayerAnimationTest, MachineLossShowsTheReactionUntilTheLaneRunsAgain) {
  StartLevel();
  // Enough piles that some are left after the loss; the last check needs a stack that isn't empty
  // once the lane runs again.
  Stack().Generate(5);
  Touch(Place("pickups/LotteryMachine"), "Lottery");  // the test setting always loses
  EXPECT_EQ(Body(), "GamblingLose");
  EXPECT_FALSE(Is("ArmsCarrying")) << "the lane is not running";
  RunSeconds(1.0f);
  EXPECT_EQ(Body(), "GamblingLose");
  // The reaction is still on after 1.0 s and gone after 1.3 s, so a change to the length of the
  // machine's pause has to stay between the two or move these waits.
  RunSeconds(0.3f);
  EXPECT_EQ(Body(), "Running");
  EXPECT_TRUE(Is("ArmsCarrying"));
}

TEST_F(PlayerAnimationTest, ShopWalkingIdleAndHappyIdle) {
  StartLevel();
  Stack().Generate(1);
  InGameEvents::Trigger(GameEventType::PlayerEnteredShop);
  runtime.RunFrames(2);
  EXPECT_EQ(Body(), "Idle");
  EXPECT_TRUE(Is("ArmsCarrying")) << "arms stay out while standing in the shop";
  Press({540, 400});
  for (int i = 0; i < 5; ++i) Hold({540, 500});
  EXPECT_EQ(Body(), "Running");
  Release({540, 500});
  runtime.RunFrames(2);
  // The finger is up and two frames have passed, so walking can't override the state. It is read
  // straight after the event, without a frame in between.
  InGameEvents::Trigger(GameEventType::AllItemBought);
  EXPECT_EQ(Body(), "HappyIdle");
}

TEST_F(PlayerAnimationTest, VictoryRaisesItsTriggerAndClearsTheBodyStates) {
  auto* animation = core->GetComponent<PlayerAnimation>();
  // No level has been started, so a direct call has to act even while the updates from frame to
  // frame leave the animator alone.
  animation->SetAnimation(PlayerAnimation::CharAnimation::Victory);
  EXPECT_EQ(Body(), "");
  EXPECT_TRUE(animator->IsTriggerSet("Victory"));
}

TEST_F(PlayerAnimationTest, SkinChangeDrivesTheNewModelsAnimator) {
  StartLevel();
  Transform& model = *Character().Find("Model");
  // The old model must be off and the new one in place under the character before SkinChanged is
  // triggered, as that is when the animator is looked for again.
  model.GetSceneObject().SetActive(false);
  SceneObject* skin = SceneObject::Create("NewSkin", &Character());
  Animator* fresh = skin->AddComponent<Animator>();
  InGameEvents::Trigger(GameEventType::SkinChanged);
  runtime.RunFrames(1);
  // The player was running before and after, so the state itself never changed. It has to be sent
  // again all the same, because the new animator starts without it.
  EXPECT_TRUE(fresh->GetBool("Running"));
}

TEST_F(PlayerAnimationTest, ControllerFollowsTheParameters) {
  StartLevel();
  // The other tests read parameters; this one gives the controller time to pass into the state
  // that they select.
  runtime.RunFrames(20);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Running"));
  EXPECT_TRUE(animator->ControllerError().empty()) << animator->ControllerError();
}

TEST(RandomIntBehaviour, PicksEveryVariantInRange) {
  Runtime runtime;
  RegisterPlayerComponents();
  auto behaviour = StateMachineBehaviourRegistry::Make("RandomIntBehaviour");
  ASSERT_NE(behaviour, nullptr);
  // Each setter fills the one field whose name it carries, so the behaviour's fields are visited
  // twice.
  test::FieldSetter count("_animCount", [](FieldValue v) { v.As<int32_t>() = 3; });
  test::FieldSetter param("_paramName", [](FieldValue v) { v.As<std::string>() = "Variant"; });
  behaviour->Fields(count);
  behaviour->Fields(param);
  Animator* animator = SceneObject::Create("Model")->AddComponent<Animator>();
  // The fixed seed makes the draws repeatable. With three variants, 60 fair draws miss one about
  // once in ten billion runs, and the exact set also shows that 3 itself is never picked.
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    behaviour->OnStateEnter(*animator, AnimatorStateInfo{}, 0);
    seen.insert(animator->GetInteger("Variant"));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

class SpawnPointTest : public test::PlayerTest {
 protected:
  PlayerSpawnPoint* MakeSpawnPoint() {
    SceneObject* level = SceneObject::Create("Level");
    level->GetTransform().SetPosition({0, 0, 10});
    SceneObject* marker = SceneObject::Create("SpawnPoint", &level->GetTransform());
    // Local to the level at z 10, so the player is expected at world z 12. A player placed by the
    // local position alone would stand at 2.
    marker->GetTransform().SetLocalPosition({0, 0, 2});
    marker->GetTransform().SetEulerAngles({0, 30, 0});
    auto* point = marker->AddComponent<PlayerSpawnPoint>();
    test::SetField(*point, "_playerPrefab", runtime.GetAssets().FindPrefab("player/Player"));
    test::SetField(*point, "_playerPrefabCreative", runtime.GetAssets().FindPrefab("player/PlayerCreative"));
    return point;
  }
};

TEST_F(SpawnPointTest, CreatesThePlayerOnStageLoaded) {
  struct Case {
    bool creative;
    const char* name;
  } cases[] = {{false, "Player(Clone)"}, {true, "PlayerCreative(Clone)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The character is chosen before StageLoaded, since the event picks the template and creates
    // the player at once.
    UseCharacter(test::TEST_CHARACTER, c.creative);
    PlayerSpawnPoint* point = MakeSpawnPoint();
    test::EventCounter spawned(GameEventType::PlayerSpawned);
    InGameEvents::Trigger(GameEventType::StageLoaded);
    SceneObject* player = point->SpawnedPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Name(), c.name);
    EXPECT_EQ(spawned.count, 1);
    EXPECT_EQ(player->GetTransform().Parent(), point->GetTransform().Parent());
    EXPECT_NEAR(Vec3::Distance(player->GetTransform().Position(), {0, 0, 12}), 0.f, 1e-4f);
    // Both directions have length 1, so a dot product of 1 means that they are the same.
    EXPECT_NEAR(Vec3::Dot(player->GetTransform().Forward(), point->GetTransform().Forward()), 1.f, 1e-4f);
    EXPECT_NE(SceneObject::FindWithTag("Player"), nullptr);
    for (const auto& line : runtime.Headless()->LogLines())
      EXPECT_EQ(line.text.find("player/"), std::string::npos) << "the template loads cleanly: " << line.text;
    // The player is a sibling of the marker, so destroying the level removes both. A marker left
    // over would answer the next StageLoaded too and spoil the count of 1.
    DestroyImmediate(&point->GetTransform().Parent()->GetSceneObject());
  }
}

TEST_F(SpawnPointTest, MissingTemplateLogsAndAnnouncesNothing) {
  PlayerSpawnPoint* point = MakeSpawnPoint();
  // Only the ordinary template is emptied. The creative one stays set and must not be used in its
  // place.
  test::SetField(*point, "_playerPrefab", Prefab{});
  test::EventCounter spawned(GameEventType::PlayerSpawned);
  Logger::ScopedBuildType development{true};
  InGameEvents::Trigger(GameEventType::StageLoaded);
  EXPECT_EQ(point->SpawnedPlayer(), nullptr);
  EXPECT_EQ(spawned.count, 0);
  EXPECT_GT(test::CountLogLines(*runtime.Headless(), "_playerPrefab"), 0);
}

// Bodies of the model: two limbs and one that stays out by tag, one by layer.
class RagdollTest : public test::PlayerTest {
 protected:
  RagdollTest() {
    SceneObject* model = runtime.GetWorld().CreateTemplateObject("Model");
    model->AddComponent<Animator>();
    for (const char* name : {"ArmL", "LegL", "Tagged", "Layered"}) {
      SceneObject* limb = runtime.GetWorld().CreateTemplateObject(name, &model->GetTransform());
      limb->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    model->GetTransform().Find("Tagged")->GetSceneObject().SetTag("Player");
    model->GetTransform().Find("Layered")->GetSceneObject().SetLayer(Layers::PLAYER);
    auto* activator = model->AddComponent<RagdollActivator>();
    // A mask with one bit for each layer, not a layer number.
    test::SetField(*activator, "_excludeLayer", Layers::Bit(Layers::PLAYER));
    test::SetField(*activator, "_excludeTags", std::vector<std::string>{"Player"});
    instance = Instantiate(Prefab::FromTemplate(model));
    ragdoll = instance->GetComponent<RagdollActivator>();
  }
  Rigidbody* Body(const char* name) {
    return instance->GetTransform().Find(name)->GetSceneObject().GetComponent<Rigidbody>();
  }
  SceneObject* instance = nullptr;
  RagdollActivator* ragdoll = nullptr;
};

TEST_F(RagdollTest, SwitchesOnlyTargetBodiesAndTheAnimator) {
  ragdoll->Activate();
  EXPECT_FALSE(Body("ArmL")->IsKinematic());
  EXPECT_FALSE(Body("LegL")->IsKinematic());
  EXPECT_TRUE(Body("Tagged")->IsKinematic());
  EXPECT_TRUE(Body("Layered")->IsKinematic());
  EXPECT_FALSE(instance->GetComponent<Animator>()->IsEnabled());
  // Freezing stops the limbs but leaves the animator off, so the fallen pose is kept. Only
  // Inactivate hands the model back to the animator.
  ragdoll->Freeze();
  EXPECT_TRUE(Body("ArmL")->IsKinematic());
  EXPECT_FALSE(instance->GetComponent<Animator>()->IsEnabled());
  ragdoll->Inactivate();
  EXPECT_TRUE(Body("LegL")->IsKinematic());
  EXPECT_TRUE(instance->GetComponent<Animator>()->IsEnabled());
}

TEST_F(RagdollTest, KickedActivationGivesEachBodyAVelocityNearTheForce) {
  ragdoll->Activate({0, 5, -3});
  runtime.RunFrames(2);
  for (const char* name : {"ArmL", "LegL"}) {
    const Vec3 v = Body(name)->Velocity();
    // Each axis may stray from the given force by up to 1, so y lies between 4 and 6; the extra
    // 0.001 is for rounding.
    EXPECT_NEAR(v.x, 0.f, 1.001f) << name;
    EXPECT_NEAR(v.y, 5.f, 1.001f) << name;
    EXPECT_NEAR(v.z, -3.f, 1.001f) << name;
  }
  EXPECT_EQ(Body("Tagged")->Velocity(), Vec3::Zero());
}

// The template as content has it: the rig contract, a distinct colour, the
// effects wired and playable.
TEST_F(PlayerAnimationTest, TemplateFollowsTheRigAndPlaysItsEffects) {
  Transform& model = *Character().Find("Model");
  // The paths are part of the contract: head and arms hang from Body, while the legs hang from the
  // model itself. Moving a bone breaks the lookup even if its name stays.
  for (const char* bone : {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "LegL", "LegR"})
    EXPECT_NE(model.Find(bone), nullptr) << bone;
  EXPECT_NEAR(Vec3::Distance(model.Find("Body")->LocalPosition(), {0, 0.85f, 0}), 0.f, 0.05f) << "hips";
  EXPECT_EQ(core->GetSceneObject().Layer(), Layers::PLAYER);
  EXPECT_TRUE(core->CompareTag("Player"));
  EXPECT_NE(core->StackPool(), nullptr);
  auto* torso = model.Find("Body/Torso")->GetSceneObject().GetComponent<MeshRenderer>();
  ASSERT_NE(torso, nullptr);
  EXPECT_TRUE(torso->CastsBlobShadow());

  auto* effects = core->GetComponent<CharacterEffectRenderer>();
  effects->PlayConfetti();
  effects->PlayFallingConfettiEffect();
  for (const char* name : {"Effects/ConfettiL", "Effects/ConfettiR", "Effects/ConfettiRain"})
    EXPECT_TRUE(Character().Find(name)->GetSceneObject().GetComponent<ParticleSystem>()->IsPlaying()) << name;
}

}  // namespace
}  // namespace ml
