// A sphere or capsule resting on a box face keeps its trigger contact
// without a re-test while it only slides along the face; every other way of
// leaving (over the edge, lifting off, sinking through, the box turning,
// the shape shrinking) must still end it on the exact step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/ShapeOverlap.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace ml::test {
namespace {

// Offsets and motions are along the box's own axes (x across, y up the face normal).
struct Motion {
  const char* name;
  Vec3 start;           // where on the face the mover rests
  Vec3 perStep;         // the mover's motion relative to the box
  float turnPerStep;    // degrees the box turns about its face normal
  float shrinkPerStep;  // fraction of the mover's scale lost per step
};

const Motion MOTIONS[] = {
    {"slide off the edge", {0.2f, 0, 0}, {0.037f, 0, 0.011f}, 0, 0},
    {"slide then lift", {0.2f, 0, 0}, {0.03f, 0.0004f, 0}, 0, 0},
    {"sink through", {0.2f, 0, 0}, {0.01f, -0.045f, 0}, 0, 0},
    {"box turns", {0.2f, 0, 1.3f}, {0, 0, 0}, 1.5f, 0},
    {"mover shrinks", {0.2f, 0, 0}, {0.002f, 0, 0.002f}, 0, 0.01f},
};

struct Arrangement {
  bool capsule;
  bool tilted;
  bool boxMoves;  // the box is the body (and registered first)
};

// Runs one motion; returns how many contact changes were seen.
int RunMotion(const Arrangement& setup, const Motion& m) {
  PhysicsScene s;
  const Quat boxTurn = setup.tilted ? Quat::Euler(20, 35, 0) : Quat::Identity();
  const Vec3 boxCentre{0, -0.5f, 0};
  const Vec3 up = boxTurn * Vec3::Up();
  const Vec3 right = boxTurn * Vec3::Right();
  const Vec3 forward = boxTurn * Vec3::Forward();
  // Level boxes touch exactly; a tilted face cannot be hit exactly in floats.
  const float sink = setup.tilted ? 1e-3f : 0;
  const float radius = 0.5f;
  const Vec3 moverStart = boxCentre + up * (0.5f + radius - sink) + right * m.start.x + forward * m.start.z;

  auto makeBox = [&] {
    SceneObject* o = PhysicsScene::Box("Ground", boxCentre, {2, 1, 3});
    o->GetTransform().SetRotation(boxTurn);
    return o;
  };
  auto makeMover = [&] {
    SceneObject* o = SceneObject::Create("Mover");
    o->GetTransform().SetRotation(boxTurn);
    Collider* c;
    if (setup.capsule) {
      auto* cap = o->AddComponent<CapsuleCollider>();
      cap->SetRadius(radius);
      cap->SetHeight(1.5f);
      cap->SetDirection(0);  // lying on the face
      c = cap;
    } else {
      auto* sp = o->AddComponent<SphereCollider>();
      sp->SetRadius(radius);
      c = sp;
    }
    c->SetIsTrigger(true);
    o->GetTransform().SetPosition(moverStart);
    return o;
  };
  SceneObject* box = setup.boxMoves ? makeBox() : nullptr;
  SceneObject* mover = makeMover();
  if (!box) box = makeBox();
  Rigidbody* body = PhysicsScene::Body(setup.boxMoves ? box : mover, true);
  auto* log = mover->AddComponent<TriggerLog>();
  Collider* moverShape = mover->GetComponent<Collider>();
  Collider* boxShape = box->GetComponent<Collider>();

  bool touching = false;
  int changes = 0;
  Vec3 offset;
  float turn = 0, scale = 1;
  for (int step = 0; step < 90; ++step) {
    if (step > 0) {
      offset += right * m.perStep.x + up * m.perStep.y + forward * m.perStep.z;
      turn += m.turnPerStep;
      scale *= 1 - m.shrinkPerStep;
    }
    const Quat boxRotation = boxTurn * Quat::AngleAxis(turn, Vec3::Up());
    if (setup.boxMoves) {
      body->MovePosition(boxCentre - offset);
      body->MoveRotation(boxRotation);
    } else {
      body->MovePosition(moverStart + offset);
      box->GetTransform().SetRotation(boxRotation);
    }
    mover->GetTransform().SetLocalScale({scale, scale, scale});
    s.Steps(1);
    for (const std::string& e : log->TakeEvents()) {
      ++changes;
      const bool enter = e == "enter Ground";
      EXPECT_TRUE(enter || e == "exit Ground") << e;
      EXPECT_NE(enter, touching) << e << " at step " << step;
      touching = enter;
    }
    const bool expected = ShapesOverlap(moverShape->ComputeWorldShape(), boxShape->ComputeWorldShape());
    if (touching != expected) {
      ADD_FAILURE() << "step " << step << ": touching " << touching << ", shapes overlap " << expected;
      return changes;
    }
  }
  return changes;
}

TEST(RestingContact, EndsOnTheExactStepWhateverEndsIt) {
  for (const Motion& m : MOTIONS) {
    for (int variant = 0; variant < 8; ++variant) {
      const Arrangement setup{(variant & 1) != 0, (variant & 2) != 0, (variant & 4) != 0};
      SCOPED_TRACE(std::string(m.name) + (setup.capsule ? ", capsule" : ", sphere") +
                   (setup.tilted ? ", tilted" : ", level") + (setup.boxMoves ? ", box moves" : ", mover moves"));
      // An enter, then the exit this motion is about.
      EXPECT_GE(RunMotion(setup, m), 2);
    }
  }
}

}  // namespace
}  // namespace ml::test
