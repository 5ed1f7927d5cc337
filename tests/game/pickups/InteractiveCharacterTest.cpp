/*
 * Walks course characters along their check points and lets a runner meet them, in the headless
 * engine. Every test clones a character built by MakeCharacter and raises StageLoaded, the event
 * that sets it patrolling or idling. The root stays put while the Models child moves and turns, so
 * positions, facing and animator flags are read from that child. Patrol progress is observed from
 * outside through CurrentCheckPoint, one frame at a time where the order or length of legs
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/pickups/InteractiveCharAnimation.h"
#include "game/pickups/InteractiveCharPatrol.h"
#include "game/pickups/Prisoner.h"
#include "tests/game/pickups/PickupFixture.h"

namespace ml {
namespace {

using test::SetField;

// Tests name only the fields that differ, in declaration order as designated initializers require.
// The active list needs an entry for each check point, and there can be at most four points, since
// MakeCharacter has four names.
struct CharacterSetup {
  bool patrol = true;
  float pace = 0.02f;  // seconds per unit
  InteractiveCharacterType type = InteractiveCharacterType::Enemy;
  std::vector<Vec3> checkPoints{{2, 0, 0}, {2, 0, 4}, {-2, 0, 4}};  // A, B, C
  std::vector<bool> active{true, true, true};
};

class InteractiveCharacterTest : public test::PickupTest {
 protected:
  // A course character at the origin facing +Z: animation, patrol and
  // prisoner on the root, the models (animator and tagged trigger) and the
  // check points below it.
  SceneObject* MakeCharacter(const CharacterSetup& setup) {
    SceneObject* root = TemplateObject("Character");
    SceneObject* models = TemplateObject("Models", root);
    models->AddComponent<Animator>();
    models->SetTag("InteractiveCharacter");
    test::AddTrigger(models, {1, 2, 1});
    SceneObject* points = TemplateObject("CheckPoints", root);
    const char* names[] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < setup.checkPoints.size(); ++i) {
      SceneObject* p = TemplateObject(names[i], points);
      p->GetTransform().SetLocalPosition(setup.checkPoints[i]);
      p->SetActive(setup.active[i]);
    }
    root->AddComponent<InteractiveCharAnimation>();
    auto* patrol = root->AddComponent<InteractiveCharPatrol>();
    SetField(*patrol, "_enablePatrol", setup.patrol);
    SetField(*patrol, "_moveDurationPerUnit", setup.pace);
    SetField(*patrol, "_charModels", &models->GetTransform());
    SetField(*patrol, "_checkPoints", &points->GetTransform());
    auto* prisoner = root->AddComponent<Prisoner>();
    SetField(*prisoner, "_characterType", setup.type);
    SetField(*prisoner, "_moneyValue", 35);
    SetField(*prisoner, "_charModels", &models->GetTransform());
    SetField(*prisoner, "_charPatrol", patrol);
    return Clone(root);
  }
  static Transform& Models(SceneObject* character) { return *character->GetTransform().Find("Models"); }
  static Animator& AnimatorOf(SceneObject* character) {
    return *Models(character).GetSceneObject().GetComponent<Animator>();
  }

  // Names of the check points walked to, in order, over `seconds`.
  std::vector<std::string> Walk(SceneObject* character, float seconds) {
    auto* patrol = character->GetComponent<InteractiveCharPatrol>();
    std::vector<std::string> visited;
    Transform* last = nullptr;
    // Polling every frame catches each change of target as long as a leg lasts at least a frame. A
    // point is recorded once however long it stays current, and nothing is recorded before the
    // first target is set.
    for (int i = 0; i < Frames(seconds); ++i) {
      runtime.RunFrames(1);
      if (patrol->CurrentCheckPoint() != last) {
        last = patrol->CurrentCheckPoint();
        visited.push_back(last->GetSceneObject().Name());
      }
    }
    return visited;
  }
};

TEST_F(InteractiveCharacterTest, PatrolWalksTheActiveCheckPointsInALoop) {
  struct Case {
    const char* name;
    std::vector<bool> active;
    std::vector<std::string> walk;
  };
  const Case cases[] = {
      {"all active", {true, true, true}, {"A", "B", "C", "A", "B", "C", "A"}},
      {"B inactive", {true, false, true}, {"A", "C", "A", "C", "A", "C", "A"}},
      {"first leg goes to the first child even when inactive", {false, true, true}, {"A", "B", "C", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* character = MakeCharacter({.active = c.active});
    InGameEvents::Trigger(GameEventType::StageLoaded);
    EXPECT_TRUE(AnimatorOf(character).GetBool("Walking"));
    EXPECT_FALSE(AnimatorOf(character).GetBool("Idle"));
    // Legs take |point - origin| × pace: 0.04, 0.09, 0.09 s for A, B, C.
    std::vector<std::string> walked = Walk(character, 0.6f);
    // The time allows more legs than some cases list: with B inactive a round takes 0.13 s, so the
    // seventh leg starts at about 0.39 s of the 0.6. Surplus legs are cut off, while a walk that
    // is too short stays short and fails.
    walked.resize(std::min(walked.size(), c.walk.size()));
    EXPECT_EQ(walked, c.walk);
    Destroy(character);
    runtime.RunFrames(1);
  }
}

TEST_F(InteractiveCharacterTest, LegLastsTheDistanceFromThePatrolOriginTimesThePace) {
  // A to B is 2 units, but B is 12 units from the patrol's own position.
  SceneObject* character =
      MakeCharacter({.pace = 0.05f, .checkPoints = {{0, 0, 10}, {0, 0, 12}}, .active = {true, true}});
  Transform& models = Models(character);
  InGameEvents::Trigger(GameEventType::StageLoaded);
  runtime.RunFrames(1);
  EXPECT_EQ(models.Forward(), Vec3::Forward()) << "turned to face A";
  auto* patrol = character->GetComponent<InteractiveCharPatrol>();
  // Counts the frames for which the point stays the target. The limit of 600 frames, ten seconds,
  // turns a stuck patrol into a failed check instead of an endless loop.
  const auto framesAt = [&](const char* point) {
    int n = 0;
    while (patrol->CurrentCheckPoint()->GetSceneObject().Name() == point && n < 600) {
      runtime.RunFrames(1);
      ++n;
    }
    return n;
  };
  // 10 units at 0.05 s make 0.5 s or 30 frames; the tolerance of 1 covers the frame already run
  // above. For B it is 12 units, 0.6 s and 36 frames, where the 2 units between the points would
  // give only 6.
  EXPECT_NEAR(framesAt("A"), Frames(10 * 0.05f), 1);
  EXPECT_NEAR(models.Position().z, 10.f, 0.15f);
  EXPECT_NEAR(framesAt("B"), Frames(12 * 0.05f), 1) << "not the 2 units of the leg itself";
  EXPECT_NEAR(models.Position().z, 12.f, 0.15f);
}

TEST_F(InteractiveCharacterTest, CharacterWithoutPatrolIdlesAndIgnoresStopPatrol) {
  SceneObject* character = MakeCharacter({.patrol = false});
  InGameEvents::Trigger(GameEventType::StageLoaded);
  auto* patrol = character->GetComponent<InteractiveCharPatrol>();
  // With patrol disabled there is no walk to stop, so the call must leave the idle pose, the
  // position and the null target as they are.
  patrol->StopPatrol();
  RunSeconds(0.5f);
  EXPECT_TRUE(AnimatorOf(character).GetBool("Idle"));
  EXPECT_FALSE(AnimatorOf(character).GetBool("Walking"));
  EXPECT_EQ(patrol->CurrentCheckPoint(), nullptr);
  EXPECT_EQ(Models(character).Position(), Vec3::Zero());
}

TEST_F(InteractiveCharacterTest, MetCharacterStopsTurnsAwayIdlesAndCannotBeMetAgain) {
  for (const auto type : {InteractiveCharacterType::Enemy, InteractiveCharacterType::Supporter}) {
    SCOPED_TRACE(EnumName(type));
    SceneObject* character =
        MakeCharacter({.pace = 0.2f, .type = type, .checkPoints = {{0, 0, 3}, {0, 0, 8}}, .active = {true, true}});
    // The turned root separates its own backward direction from the world's, so the facing check
    // below cannot pass by matching -Z. The check points are children and turn with it, which
    // keeps A 3 units away.
    character->GetTransform().SetRotation(Quat::Euler({0, 30, 0}));
    InGameEvents::Trigger(GameEventType::StageLoaded);
    test::Runner* player = MakeRunner({6, 0, 0});
    int contacts = 0;
    // What the player core does on a tagged contact.
    player->onEnter = [&](Collider& other) {
      if (!other.CompareTag("InteractiveCharacter")) return;
      ++contacts;
      auto* met = other.GetSceneObject().GetComponentInParent<Prisoner>();
      IInteractiveCharacter& character = *met;
      EXPECT_EQ(character.CharacterType(), type);
      EXPECT_EQ(character.MoneyValue(), 35);
      character.OnCollisionPlayer();
    };
    // A is 3 units away at 0.2 s each, a leg of 0.6 s, so the character is met about halfway.
    RunSeconds(0.3f);  // walking towards A
    Transform& models = Models(character);
    // The platform lives as long as the test and so spans both character types; the check compares
    // with the count before this contact.
    const size_t haptics = Platform().Haptics().size();
    MoveTo(player, models.Position());
    ASSERT_EQ(contacts, 1);
    const Vec3 stoppedAt = models.Position();
    EXPECT_EQ(models.Forward(), -character->GetTransform().Forward());
    EXPECT_TRUE(AnimatorOf(character).GetBool("Idle"));
    EXPECT_FALSE(AnimatorOf(character).GetBool("Walking"));
    ASSERT_EQ(Platform().Haptics().size(), haptics + 1);
    EXPECT_EQ(Platform().Haptics().back(), HapticType::Failure);

    RunSeconds(1.f);
    EXPECT_EQ(models.Position(), stoppedAt) << "the patrol stopped";
    MoveTo(player, {6, 0, 0});
    MoveTo(player, models.Position());
    EXPECT_EQ(contacts, 1) << "its trigger is off";
    Destroy(character);
    Destroy(&player->GetSceneObject());
    runtime.RunFrames(1);
  }
}

// Met, the character steps sideways away from the runner until the two
// stand ASIDE_CLEARANCE apart, short of a wall on that side.
TEST_F(InteractiveCharacterTest, MetCharacterStepsOutOfTheRunnersWay) {
  constexpr float CLEAR = Prisoner::ASIDE_CLEARANCE;
  struct Case {
    const char* name;
    float runnerX;
    float wallX;  // the face of a wall on the character's right; 0: none
    float endX;
  };
  // endX is the runner's x plus or minus the clearance, on the side away from the runner; straight
  // behind, the step goes right. The near wall stops the body's edge at 0.8, so its centre ends
  // one radius before that. A wall face at 0.3 leaves no room, and a runner 1.2 away is already
  // clear, so both end at 0.
  const Case cases[] = {
      {"runner on the left", -0.3f, 0, CLEAR - 0.3f},
      {"runner on the right", 0.5f, 0, 0.5f - CLEAR},
      {"runner straight behind", 0.f, 0, CLEAR},
      {"wall near on the far side", -0.3f, 0.8f, 0.8f - Prisoner::BODY_RADIUS},
      {"wall against the character", -0.3f, 0.3f, 0.f},
      {"runner already clear", -1.2f, 0, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* character = MakeCharacter({.patrol = false});
    InGameEvents::Trigger(GameEventType::StageLoaded);
    test::Runner* player = MakeRunner({c.runnerX, 0, -0.6f});
    // The runner carries the Player tag here, unlike in the test above, where the met character
    // has to stay where it stopped.
    player->GetSceneObject().SetTag("Player");
    SceneObject* wall = nullptr;
    if (c.wallX != 0) {
      wall = SceneObject::Create("Wall");
      wall->SetLayer(Layers::GROUND);
      // The box is 1 wide, so its centre goes half a unit beyond the wanted face: for 0.8 it spans
      // 0.8 to 1.8.
      wall->GetTransform().SetPosition({c.wallX + 0.5f, 1, 0});
      wall->AddComponent<BoxCollider>()->SetSize({1, 3, 3});
    }
    runtime.RunFrames(2);
    // The meeting is started directly. This runner has no onEnter callback, so its own contact
    // with the trigger only records a tag and cannot start a second step.
    character->GetComponent<Prisoner>()->OnCollisionPlayer();
    RunSeconds(Prisoner::ASIDE_SECONDS + 0.1f);
    EXPECT_NEAR(Models(character).Position().x, c.endX, 1e-3f);
    EXPECT_NEAR(Models(character).Position().z, 0.f, 1e-6f) << "only sideways";
    Destroy(character);
    Destroy(&player->GetSceneObject());
    if (wall) Destroy(wall);
    runtime.RunFrames(1);
  }
}

}  // namespace
}  // namespace ml
