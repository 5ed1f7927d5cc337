/*
 * Checks how rigidbodies move in the fixed step: requested moves, velocity, gravity, forces, and
 * being pushed out of solids. Each test sets a body up, runs a known number of steps and compares
 * the result with a value worked out by hand from the 0.02 s step. Requests only take effect when
 * a step runs, so some tests also check that nothing has changed before it. Kinematic bodies go
 * where they are told, while dynamic ones are moved by velocity and pushed out of overlaps.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace ml::test {
namespace {

constexpr float EPS = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, float eps = EPS) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(Rigidbody, MovePositionAndRotationApplyInTheStep) {
  PhysicsScene s;
  SceneObject* o = SceneObject::Create("Mover");
  Rigidbody* rb = PhysicsScene::Body(o, true);
  rb->MovePosition({1, 2, 3});
  rb->MoveRotation(Quat::Euler(0, 90, 0));
  // Both requests are only stored so far; the transform must not change until the step.
  ExpectNear(o->GetTransform().Position(), Vec3::Zero());
  s.Steps(1);
  ExpectNear(o->GetTransform().Position(), {1, 2, 3});
  EXPECT_TRUE(Quat::SameRotation(o->GetTransform().Rotation(), Quat::Euler(0, 90, 0)));
  s.Steps(2);  // no drift once applied
  ExpectNear(o->GetTransform().Position(), {1, 2, 3});
}

TEST(Rigidbody, DynamicBodiesIntegrateVelocityWithoutGravityUnlessAsked) {
  PhysicsScene s;
  SceneObject* o = SceneObject::Create("Runner");
  Rigidbody* rb = PhysicsScene::Body(o, false);
  rb->SetVelocity({0, 0, 10});
  s.Steps(5);
  // 5 steps of 0.02 s at 10 m/s make 1 m. Gravity is off unless asked for, so y stays 0.
  ExpectNear(o->GetTransform().Position(), {0, 0, 1});

  rb->SetVelocity(Vec3::Zero());
  rb->SetUseGravity(true);
  s.Steps(1);
  EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.02f, EPS);
  EXPECT_LT(o->GetTransform().Position().y, 0);

  rb->SetConstraints(RigidbodyConstraints::FreezePositionY);
  const float y = o->GetTransform().Position().y;
  // Gravity is still on and the body was already falling, so only the constraint can hold y still.
  s.Steps(3);
  EXPECT_NEAR(o->GetTransform().Position().y, y, EPS);
}

TEST(Rigidbody, ForceModes) {
  struct Case {
    ForceMode mode;
    float mass;
    float expectedVelocity;  // after one step, from a push of 10
  };
  // Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the step
  // length. A push of 10 on mass 2 thus gives 0.1, 0.2, 5 and 10 in this order.
  const Case cases[] = {
      {ForceMode::Force, 2, 10.f / 2 * 0.02f},
      {ForceMode::Acceleration, 2, 10.f * 0.02f},
      {ForceMode::Impulse, 2, 10.f / 2},
      {ForceMode::VelocityChange, 2, 10.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    PhysicsScene s;
    Rigidbody* rb = PhysicsScene::Body(SceneObject::Create("Ball"), false);
    rb->SetMass(c.mass);
    rb->AddForce({10, 0, 0}, c.mode);
    EXPECT_EQ(rb->Velocity(), Vec3::Zero()) << "applied before the step";
    s.Steps(1);
    EXPECT_NEAR(rb->Velocity().x, c.expectedVelocity, EPS);
    // With no new push the velocity must stay as it is: a force kept for a second step would
    // double it.
    s.Steps(1);
    EXPECT_NEAR(rb->Velocity().x, c.expectedVelocity, EPS) << "a force lasts one step";
  }
}

TEST(Rigidbody, KinematicBodiesIgnoreVelocityAndForces) {
  PhysicsScene s;
  SceneObject* o = SceneObject::Create("Guard");
  Rigidbody* rb = PhysicsScene::Body(o, true);
  // Velocity, gravity and a push are all set at once, so if any one of them acted the body would
  // leave the origin.
  rb->SetVelocity({5, 0, 0});
  rb->SetUseGravity(true);
  rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  s.Steps(3);
  ExpectNear(o->GetTransform().Position(), Vec3::Zero());
}

TEST(Rigidbody, DynamicBodyIsPushedOutOfSolidsAndStopsAgainstThem) {
  PhysicsScene s;
  PhysicsScene::Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  SceneObject* ball = PhysicsScene::Sphere("Ball", {0, 0.3f, 0}, 0.5f);
  Rigidbody* rb = PhysicsScene::Body(ball, false);
  rb->SetVelocity({2, -1, 0});
  // The velocity takes the centre to (0.04, 0.28). With radius 0.5 the ball is then 0.22 into the
  // floor, whose top is at y = 0, so it is lifted to 0.5.
  s.Steps(1);
  // Moved by the velocity first, then lifted onto the floor; the part of
  // the velocity that ran into the floor is gone, the sideways part stays.
  ExpectNear(ball->GetTransform().Position(), {0.04f, 0.5f, 0});
  ExpectNear(rb->Velocity(), {2, 0, 0});
  // Once resting, the ball must neither sink back nor hop.
  s.Steps(5);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, EPS);
}

TEST(Rigidbody, PushOutFindsTheWayOutOfACorner) {
  PhysicsScene s;
  PhysicsScene::Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  PhysicsScene::Box("Wall", {1.5f, 1, 0}, {1, 4, 10});
  SceneObject* box = PhysicsScene::Box("Crate", {0.8f, 0.3f, 0}, {1, 1, 1});
  PhysicsScene::Body(box, false);
  // The crate is 0.2 deep in the floor and 0.3 deep in the wall, whose face is at x = 1. One push
  // cannot clear both, so the single step has to combine them: up to y = 0.5 and left to x = 0.5.
  s.Steps(1);
  ExpectNear(box->GetTransform().Position(), {0.5f, 0.5f, 0});
}

TEST(Rigidbody, NotPushedOutOfTriggersIgnoredLayersOrWhenKinematic) {
  struct Case {
    const char* name;
    bool kinematic;
    bool trigger;
    bool ignoreLayers;
  };
  const Case cases[] = {
      {"kinematic", true, false, false},
      {"trigger", false, true, false},
      {"ignored layers", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    // The ball's centre lies inside the block, so without the row's one exemption it would be
    // pushed out and move.
    PhysicsScene::Box("Block", {0, 0, 0}, {2, 2, 2}, c.trigger, Layers::OBSTACLE);
    SceneObject* ball = PhysicsScene::Sphere("Ball", {0.5f, 0, 0}, 0.5f, false, Layers::PLAYER);
    PhysicsScene::Body(ball, c.kinematic);
    if (c.ignoreLayers) s.physics.IgnoreLayerCollision(Layers::OBSTACLE, Layers::PLAYER);
    s.Steps(2);
    ExpectNear(ball->GetTransform().Position(), {0.5f, 0, 0});
  }
}

TEST(Rigidbody, KinematicMoverShovesADynamicBody) {
  PhysicsScene s;
  SceneObject* door = PhysicsScene::Box("Door", {-2, 0, 0}, {1, 2, 2});
  Rigidbody* doorBody = PhysicsScene::Body(door, true);
  SceneObject* ball = PhysicsScene::Sphere("Ball", {0, 0, 0}, 0.5f);
  PhysicsScene::Body(ball, false);
  doorBody->MovePosition({-0.7f, 0, 0});  // its face now at x = -0.2
  // The ball's left side is at x = -0.5 and the door's face comes to -0.2, so the overlap of 0.3
  // becomes the distance the ball is shoved.
  s.Steps(1);
  ExpectNear(ball->GetTransform().Position(), {0.3f, 0, 0});
}

TEST(Rigidbody, NeverPushedOutOfWhatItCarries) {
  // A lane root whose child carries a solid of its own: pushing the root
  // would drag the child along and never part them.
  PhysicsScene s;
  SceneObject* lane = PhysicsScene::Sphere("Lane", {0, 0, 0}, 0.5f);
  Rigidbody* laneBody = PhysicsScene::Body(lane, false);
  laneBody->SetVelocity({0, 0, 1});
  SceneObject* character = SceneObject::Create("Character", &lane->GetTransform());
  character->AddComponent<BoxCollider>();
  PhysicsScene::Body(character, true);
  s.Steps(10);
  // 10 steps of 0.02 s at 1 m/s give 0.2. The two shapes overlap all the time, so any push between
  // them would show up as an offset here.
  ExpectNear(lane->GetTransform().Position(), {0, 0, 0.2f});
}

TEST(Rigidbody, ChildCollidersFollowTheirBody) {
  PhysicsScene s;
  SceneObject* lane = SceneObject::Create("Lane");
  PhysicsScene::Body(lane, false)->SetVelocity({0, 0, 10});
  SceneObject* feet = SceneObject::Create("Feet", &lane->GetTransform());
  feet->GetTransform().SetLocalPosition({0, -1, 0});
  feet->AddComponent<SphereCollider>()->SetRadius(0.25f);
  s.Steps(50);  // 10 m along
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, -1, 5}, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.collider, feet->GetComponent<SphereCollider>());
  // After 10 m the sphere's near side is at z = 10 - 0.25 = 9.75, which is 4.75 from the ray's
  // start at z = 5.
  EXPECT_NEAR(hit.distance, 4.75f, EPS);
  // The collider's own object has no body, so the hit must name the one on its parent.
  EXPECT_EQ(hit.rigidbody, lane->GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace ml::test
