/*
 * Drives a spawned player with simulated pointer input, game events and stepped frames, then
 * checks where the lane, the character and its model end up. In the running mode, begun by
 * LevelStart, the root's body moves along z while drags shift the character sideways. In the
 * joystick mode, which the derived fixture enters through PlayerEnteredShop, the finger's reach
 * sets the walking speed. Input only counts once the right mode is on, so tests trigger the event
 * first, then press, hold and read the result. The last two tests use a bare Runtime of their own,
 * without a player.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/GroundDetection.h"
#include "game/player/LocalGravity.h"
#include "game/player/MoveNavigationJoystick.h"
#include "game/player/PlayerJoystickMovement.h"
#include "tests/game/player/PlayerFixture.h"

namespace ml {
namespace {

// The player exists from the constructor on, but no level has been started, so a test that wants
// the lane to run must trigger LevelStart itself. The accessors dereference what they look up, so
// the player template has to keep its root Rigidbody and a child named "Model".
class PlayerMovementTest : public test::PlayerTest {
 protected:
  PlayerMovementTest() { SpawnPlayer(); }
  float RootZ() const { return root->GetTransform().Position().z; }
  Rigidbody& RootBody() const { return *root->GetComponent<Rigidbody>(); }
  Transform& Model() { return *Character().Find("Model"); }
  // Drags by `dx` pixels in one moved frame after a press.
  void DragBy(float dx) {
    // The drag is measured between these two positions: DragBy(270) presses at x 540 and holds at
    // 810. Tests then release at the last held point, so that letting go adds no movement of its
    // own.
    Press({540, 400});
    Hold({540 + dx, 400});
  }
};

TEST_F(PlayerMovementTest, LaneRunsAtTheConfiguredSpeedAndStopsAtOnce) {
  EXPECT_EQ(lane->CurrentMoveSpeed(), 9.f) << "the core hands over MoveSpeed";
  RunSeconds(0.5f);
  EXPECT_EQ(RootZ(), 0.f) << "nothing moves before the level starts";
  EXPECT_FALSE(lane->IsRunning());

  InGameEvents::Trigger(GameEventType::LevelStart);
  runtime.RunFrames(2);
  EXPECT_TRUE(lane->IsRunning());
  EXPECT_NEAR(RootBody().Velocity().z, 9.f, 1e-4f);
  // Measured from after the start, so the frames already run don't count. One second at speed 9
  // covers 9 units, and 0.2 allows for about one fixed step, 9 / 50 = 0.18.
  const float z0 = RootZ();
  RunSeconds(1.f);
  EXPECT_NEAR(RootZ() - z0, 9.f, 0.2f);

  lane->SetEnableMovement(false);
  runtime.RunFrames(2);
  EXPECT_EQ(RootBody().Velocity(), Vec3::Zero()) << "no slowing down";
  lane->SetEnableMovement(true);
  // Movement is allowed again first, so the speed of 0 alone is what keeps the lane from counting
  // as running.
  lane->SetMoveSpeed(0);
  runtime.RunFrames(2);
  EXPECT_FALSE(lane->IsRunning());
  EXPECT_EQ(RootBody().Velocity(), Vec3::Zero());
}

TEST_F(PlayerMovementTest, SpeedMultiplierHoldsThenEasesBack) {
  lane->SetSpeedMultiplierWithTime(2, 1);
  EXPECT_EQ(lane->AdditionalSpeedMultiplier(), 2.f);
  // The hold lasts 1 s, so the samples fall at 0.95 s (still 2), 1.25 s (between 2 and 1) and 1.65
  // s (exactly 1 again).
  RunSeconds(0.95f);
  EXPECT_EQ(lane->AdditionalSpeedMultiplier(), 2.f);
  RunSeconds(0.3f);
  const float easing = lane->AdditionalSpeedMultiplier();
  EXPECT_GT(easing, 1.f);
  EXPECT_LT(easing, 2.f);
  RunSeconds(0.4f);
  EXPECT_EQ(lane->AdditionalSpeedMultiplier(), 1.f);

  // A plain set cancels a pending return.
  lane->SetSpeedMultiplierWithTime(3, 0.2f);
  lane->SetSpeedMultiplier(1.5f);
  // Long enough for the cancelled return to show if it were still alive: the hold of 0.2 s plus
  // the at most 0.65 s of easing seen above end before 1 s.
  RunSeconds(1.f);
  EXPECT_EQ(lane->AdditionalSpeedMultiplier(), 1.5f);
}

TEST_F(PlayerMovementTest, GroundColliderFollowsTheCharacterAndGoesOffInTheShop) {
  Transform& ground = *root->GetTransform().Find("GroundCollider");
  Character().SetLocalPosition({1.25f, 0, 0});
  runtime.RunFrames(1);
  EXPECT_EQ(ground.LocalPosition(), Character().LocalPosition());
  // No frame runs between the trigger and the check, so the collider has to go off inside the
  // event itself.
  InGameEvents::Trigger(GameEventType::PlayerEnteredShop);
  EXPECT_FALSE(ground.GetSceneObject().ActiveSelf());
  InGameEvents::Trigger(GameEventType::LevelStart);
  RunSeconds(0.2f);
  EXPECT_FALSE(ground.GetSceneObject().ActiveSelf()) << "stays off for the level";
}

// A quarter of the screen width at HMoveSpeedOnGround 8 moves the target by 2.
TEST_F(PlayerMovementTest, DragMovesTheTargetByItsShareOfTheScreenAndTheCharacterGlides) {
  InGameEvents::Trigger(GameEventType::LevelStart);
  DragBy(1080 * 0.25f);
  EXPECT_NEAR(steering->RequiredX(), 2.f, 1e-4f);
  // After the single moved frame the target is already at 2, while the character has covered only
  // part of the way.
  const float x = Character().LocalPosition().x;
  EXPECT_GT(x, 0.f);
  EXPECT_LT(x, 2.f) << "glides, no jump";
  EXPECT_GT(Model().LocalEulerAngles().y, 0.f) << "tilts toward the steering";

  Hold({540 + 270, 400});  // held without moving: the mouse reports a zero move
  EXPECT_NEAR(steering->RequiredX(), 2.f, 1e-4f);
  RunSeconds(1.f);
  EXPECT_NEAR(Character().LocalPosition().x, 2.f, 0.01f);
  Release({810, 400});
  RunSeconds(0.5f);
  // Compared as an angle between rotations, because Euler angles just under 360 and just over 0
  // describe nearly the same pose but differ widely as numbers.
  EXPECT_NEAR(Quat::Angle(Model().LocalRotation(), Quat::Identity()), 0.f, 0.1f) << "the model straightens";
}

TEST_F(PlayerMovementTest, TargetStaysInsideTheDistanceLimitOrOffTheWalls) {
  InGameEvents::Trigger(GameEventType::LevelStart);
  // A full screen width asks for 8 units, which is cut to the limit of 3. The drag back asks for
  // 16 the other way and is cut to -3.
  DragBy(1080);
  EXPECT_NEAR(steering->RequiredX(), 3.f, 1e-4f) << "no wall: the configured limit";
  Release({1620, 400});
  DragBy(-2160);
  EXPECT_NEAR(steering->RequiredX(), -3.f, 1e-4f);
  Release({0, 400});

  // Both walls are nearer than the limit of 3, so they decide: 2 - 0.55 = 1.45 on one side and
  // -1.5 + 0.55 = -0.95 on the other. The unequal distances show that each side is measured
  // separately.
  Wall(2.f);
  Wall(-1.5f);
  DragBy(1080);
  EXPECT_NEAR(steering->RequiredX(), 2.f - 0.55f, 1e-3f) << "_disToWall short of the wall";
  Release({1620, 400});
  DragBy(-2160);
  EXPECT_NEAR(steering->RequiredX(), -1.5f + 0.55f, 1e-3f);
}

TEST_F(PlayerMovementTest, DragsAreIgnoredWhenBegunOnUiOrWithoutInput) {
  InGameEvents::Trigger(GameEventType::LevelStart);
  // Set before the press, since a drag is judged by where it began. 300 pixels would otherwise ask
  // for 300 / 1080 * 8 = 2.2 units, so a target of exactly 0 means the drag was dropped.
  pointerOverUi = true;
  DragBy(300);
  RunSeconds(0.3f);
  EXPECT_EQ(steering->RequiredX(), 0.f);
  Release({840, 400});
  // Cleared so that the second drag can be refused by SetAllowInput alone.
  pointerOverUi = false;

  steering->SetAllowInput(false);
  DragBy(300);
  EXPECT_EQ(steering->RequiredX(), 0.f);
  Release({840, 400});
}

TEST_F(PlayerMovementTest, SteeringResumesFromWhereTheCharacterIs) {
  // Moved before the level starts. A steering target left at 0 would draw the character back
  // toward the middle during the 0.3 s below.
  Character().SetLocalPosition({-1.f, 0, 0});
  runtime.RunFrames(1);
  InGameEvents::Trigger(GameEventType::LevelStart);
  RunSeconds(0.3f);
  EXPECT_NEAR(Character().LocalPosition().x, -1.f, 1e-5f);
}

TEST_F(PlayerMovementTest, FeetFollowTheGroundHeight) {
  SceneObject* ground = SceneObject::Create("Ground");
  ground->SetLayer(Layers::GROUND);
  // The box is 0.5 high around this point, so its top lies at 0.1 + 0.25 = 0.35.
  ground->GetTransform().SetPosition({0, 0.1f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({7, 0.5f, 100});  // top at 0.35
  runtime.RunFrames(2);
  auto* detection = core->GetComponent<GroundDetection>();
  EXPECT_TRUE(detection->OnGround());
  EXPECT_NEAR(detection->GroundNormal().y, 1.f, 1e-4f);
  EXPECT_NEAR(Character().Position().y, 0.35f, 1e-4f);

  DestroyImmediate(ground);
  runtime.RunFrames(1);
  EXPECT_FALSE(detection->OnGround());
  // Without ground the reported position is zero, so feet that followed it blindly would drop from
  // 0.35 to 0. The height may only be taken from it while OnGround holds.
  EXPECT_EQ(detection->GroundPos(), Vec3::Zero());
  EXPECT_NEAR(Character().Position().y, 0.35f, 1e-4f) << "no ground: the height is left alone";
}

// On real ground pieces: the lane keeps to the centre line at ground height
// and the character stops short of the edge wall.
TEST_F(PlayerMovementTest, RunsAlongTheCourseWithinItsEdges) {
  for (int i = 0; i < 4; ++i) Place("stage/parts/Ground", {0, 0, 10.f * i - 5.f});
  InGameEvents::Trigger(GameEventType::LevelStart);
  DragBy(1080);
  RunSeconds(2.f);
  const Vec3 lanePos = root->GetTransform().Position();
  EXPECT_NEAR(lanePos.x, 0.f, 1e-4f);
  EXPECT_NEAR(lanePos.y, 0.f, 1e-4f) << "never pushed off the ground or falling";
  // Two seconds at speed 9 give about 18 units, so 15 leaves room for the start.
  EXPECT_GT(lanePos.z, 15.f);
  // The edge at 3.5 less 0.55 gives 2.95, just inside the distance limit of 3, so it is the wall
  // and not the limit that stops the character here.
  EXPECT_NEAR(Character().Position().x, 3.5f - 0.55f, 0.02f);
  EXPECT_NEAR(Character().Position().y, 0.f, 1e-4f);
}

class JoystickTest : public PlayerMovementTest {
 protected:
  JoystickTest() {
    // The base constructor has spawned the player by now, so its components are there to hear the
    // event that switches to walking.
    InGameEvents::Trigger(GameEventType::PlayerEnteredShop);
    joystick = core->GetComponent<PlayerJoystickMovement>();
  }
  // Holds the finger `reach` of the maximum distance up the screen from
  // where it pressed, for `seconds`; returns the distance walked.
  float WalkUp(float reach, float seconds) {
    Press({540, 400});
    Hold({540, 400 + input->DragMaxDistance() * reach});
    // Taken after the first held frame, so the distance covers just the n frames below; adding 0.5
    // rounds, and 1 s gives 60 frames. The finger stays at one point, as the reach is measured
    // from the press and not from frame to frame.
    const Vec3 from = Character().Position();
    for (int i = 0, n = int(seconds * 60.f + 0.5f); i < n; ++i) Hold({540, 400 + input->DragMaxDistance() * reach});
    const Vec3 walked = Character().Position() - from;
    EXPECT_NEAR(walked.y, 0.f, 1e-5f) << "walking never changes the height";
    return walked.Magnitude();
  }
  PlayerJoystickMovement* joystick = nullptr;
};

TEST_F(JoystickTest, SpeedFollowsTheReachOfTheFinger) {
  // Walking speed is 6 times the reach, so half the reach gives 3. The animator's speed equals the
  // reach itself, which slows the steps along with the walk.
  struct Case {
    float reach, speed;
  } cases[] = {{1.f, 6.f}, {0.5f, 3.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reach);
    EXPECT_NEAR(WalkUp(c.reach, 1.f), c.speed, 0.15f);
    EXPECT_TRUE(joystick->IsRunning());
    EXPECT_NEAR(Model().GetSceneObject().GetComponent<Animator>()->Speed(), c.reach, 1e-4f);
    // Ends the walk before the next case presses again, and leaves the player standing for the
    // checks after the loop.
    Release({540, 400});
    runtime.RunFrames(2);
  }
  EXPECT_FALSE(joystick->IsRunning());
  EXPECT_EQ(Model().GetSceneObject().GetComponent<Animator>()->Speed(), 1.f);
}

TEST_F(JoystickTest, UpTheScreenWalksAwayFromTheCameraAndTheModelFacesThatWay) {
  SceneObject* cam = SceneObject::Create("MainCamera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  // A yaw of 90 turns the forward direction from +Z to +X, so an upward push has to change x and
  // leave z alone.
  cam->GetTransform().SetEulerAngles({30, 90, 0});  // looking along +X
  Press({540, 400});
  const Vec3 from = Character().Position();
  for (int i = 0; i < 30; ++i) Hold({540, 400 + input->DragMaxDistance()});
  const Vec3 walked = Character().Position() - from;
  EXPECT_GT(walked.x, 2.f);
  EXPECT_NEAR(walked.z, 0.f, 1e-3f);
  EXPECT_NEAR(Model().Forward().x, 1.f, 1e-3f);
}

TEST_F(JoystickTest, FingerOnTheBaseStopsWalking) {
  Press({540, 400});
  for (int i = 0; i < 10; ++i) Hold({540, 400});
  EXPECT_FALSE(joystick->IsRunning());
  // Standing plays at the normal speed of 1. Passing on the reach of 0 would freeze the idle
  // animation.
  EXPECT_EQ(Model().GetSceneObject().GetComponent<Animator>()->Speed(), 1.f);
}

TEST(MoveNavigationJoystick, HintLoopsFromItsStartAndFadesOut) {
  Runtime runtime;
  RegisterPlayerComponents();
  SceneObject* hint = runtime.GetWorld().CreateTemplateObject("Hint");
  hint->AddComponent<CanvasGroup>();
  SceneObject* finger = runtime.GetWorld().CreateTemplateObject("Finger", &hint->GetTransform());
  SceneObject* path = runtime.GetWorld().CreateTemplateObject("Path", &hint->GetTransform());
  // The path is given by the children of one object in their order: 100 to the right, then 100 up.
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{100, 0, 0}, Vec3{100, 100, 0}}) {
    SceneObject* point = runtime.GetWorld().CreateTemplateObject("Point", &path->GetTransform());
    point->GetTransform().SetLocalPosition(p);
  }
  auto* nav = hint->AddComponent<MoveNavigationJoystick>();
  test::SetField(*nav, "_finger", finger);
  test::SetField(*nav, "_fingerPath", path);
  test::SetField(*nav, "_canvasGroup", hint->GetComponent<CanvasGroup>());
  SceneObject* live = Instantiate(Prefab::FromTemplate(hint));
  // The fields were set on the template, but the test watches the clone, so nav must be fetched
  // again and the clone's references have to lead to its own finger and group.
  nav = live->GetComponent<MoveNavigationJoystick>();
  Transform& f = *live->GetTransform().Find("Finger");
  CanvasGroup& group = *live->GetComponent<CanvasGroup>();

  nav->Animate();
  // The finger must be past x 10 here, or the check for the restart below would prove nothing.
  runtime.RunFrames(30);
  EXPECT_GT(f.LocalPosition().x, 10.f) << "travels the path";
  nav->Animate();
  runtime.RunFrames(1);
  EXPECT_LT(f.LocalPosition().x, 10.f) << "starts over from the first point";
  EXPECT_EQ(group.Alpha(), 1.f);
  // 365 frames, a little over six seconds, by which time the hint has faded fully.
  runtime.RunFrames(6 * 60 + 5);
  EXPECT_EQ(group.Alpha(), 0.f);
  EXPECT_TRUE(Tweens::IsTweening(f)) << "the finger keeps looping under the faded hint";

  nav->StopAnimate();
  const Vec3 stopped = f.LocalPosition();
  runtime.RunFrames(20);
  EXPECT_EQ(f.LocalPosition(), stopped);
}

TEST(LocalGravity, AcceleratesAlongWorldUpWhileOn) {
  Runtime runtime;
  RegisterPlayerComponents();
  struct Case {
    float gravity;
    bool on;
    float expectedVy;
  } cases[] = {{-10.f, true, -10.f}, {4.f, true, 4.f}, {-10.f, false, 0.f}};
  for (const Case& c : cases) {
    SceneObject* o = SceneObject::Create("Body");
    o->AddComponent<Rigidbody>();
    auto* g = o->AddComponent<LocalGravity>();
    test::SetField(*g, "_gravity", c.gravity);
    // Called by hand once _gravity holds the value of this case.
    g->Awake();
    g->UseGravity = c.on;
    runtime.RunFrames(60);  // one second: 50 fixed steps
    // Velocity after one second equals the acceleration: -10 gives -10. The case switched off
    // expects 0, so no other gravity may act on the body either.
    EXPECT_NEAR(o->GetComponent<Rigidbody>()->Velocity().y, c.expectedVy, 0.05f) << c.gravity;
    DestroyImmediate(o);
  }
}

}  // namespace
}  // namespace ml
