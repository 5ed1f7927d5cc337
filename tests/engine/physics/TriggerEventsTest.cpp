#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "engine/physics/ShapeOverlap.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace ml::test {
namespace {

using Events = std::vector<std::string>;

// A kinematic "Player" sphere that can be moved onto a static trigger "Coin".
struct PlayerAndCoin : PhysicsScene {
  SceneObject* player = Sphere("Player", {0, 0, -5}, 0.5f);
  Rigidbody* body = Body(player, true);
  TriggerLog* playerLog = player->AddComponent<TriggerLog>();
  SceneObject* coin = Box("Coin", {0, 0, 0}, {1, 1, 1}, true);
  TriggerLog* coinLog = coin->AddComponent<TriggerLog>();

  void MovePlayer(Vec3 p) { body->MovePosition(p); }
};

TEST(TriggerEvents, EnterOnceWhileTouchingThenExitOnce) {
  PlayerAndCoin s;
  s.Steps(1);
  EXPECT_TRUE(s.playerLog->TakeEvents().empty());

  s.MovePlayer({0, 0, -0.8f});  // overlaps from this step on
  s.Steps(1);
  EXPECT_EQ(s.playerLog->TakeEvents(), Events{"enter Coin"});
  EXPECT_EQ(s.coinLog->TakeEvents(), Events{"enter Player"});

  s.MovePlayer({0.2f, 0, -0.6f});
  s.Steps(3);
  EXPECT_TRUE(s.playerLog->TakeEvents().empty());
  EXPECT_TRUE(s.coinLog->TakeEvents().empty());

  s.MovePlayer({0, 0, 5});
  s.Steps(2);
  EXPECT_EQ(s.playerLog->TakeEvents(), Events{"exit Coin"});
  EXPECT_EQ(s.coinLog->TakeEvents(), Events{"exit Player"});
}

TEST(TriggerEvents, ContactEndsWhenEitherSideLeavesPhysics) {
  // What the coin's own behaviours hear: the exit, nothing (its collider is
  // the one being destroyed), or they are gone with it.
  enum class Coin { Hears, Silent, Gone };
  struct Case {
    const char* name;
    std::function<void(PlayerAndCoin&)> end;
    Coin coin;
  };
  const std::vector<Case> cases = {
      {"coin collider disabled", [](PlayerAndCoin& s) { s.coin->GetComponent<BoxCollider>()->SetEnabled(false); },
       Coin::Hears},
      {"coin deactivated", [](PlayerAndCoin& s) { s.coin->SetActive(false); }, Coin::Hears},
      {"coin parent deactivated",
       [](PlayerAndCoin& s) {
         SceneObject* parent = SceneObject::Create("Chip");
         s.coin->GetTransform().SetParent(&parent->GetTransform());
         parent->SetActive(false);
       },
       Coin::Hears},
      {"coin destroyed", [](PlayerAndCoin& s) { Destroy(s.coin); }, Coin::Gone},
      {"coin destroyed at once", [](PlayerAndCoin& s) { DestroyImmediate(s.coin); }, Coin::Gone},
      {"coin collider destroyed", [](PlayerAndCoin& s) { Destroy(s.coin->GetComponent<BoxCollider>()); }, Coin::Silent},
      {"player collider disabled",
       [](PlayerAndCoin& s) { s.player->GetComponent<SphereCollider>()->SetEnabled(false); }, Coin::Hears},
      {"player body removed", [](PlayerAndCoin& s) { DestroyImmediate(s.body); }, Coin::Hears},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerAndCoin s;
    s.MovePlayer({0, 0, 0});
    s.Steps(1);
    s.playerLog->TakeEvents();
    s.coinLog->TakeEvents();
    const ObjectId coinLogId = s.coinLog->Id();

    c.end(s);
    s.Steps(1);
    EXPECT_EQ(s.playerLog->TakeEvents(), Events{"exit Coin"});
    EXPECT_EQ(Object::IsAlive(coinLogId), c.coin != Coin::Gone);
    if (c.coin == Coin::Hears) {
      EXPECT_EQ(s.coinLog->TakeEvents(), Events{"exit Player"});
    } else if (c.coin == Coin::Silent) {
      EXPECT_TRUE(s.coinLog->TakeEvents().empty());
    }
    s.Steps(2);
    EXPECT_TRUE(s.playerLog->TakeEvents().empty()) << "exit reported twice";
  }
}

TEST(TriggerEvents, SwitchingOffAndOnBetweenStepsReportsNothing) {
  PlayerAndCoin s;
  s.MovePlayer({0, 0, 0});
  s.Steps(1);
  s.playerLog->TakeEvents();
  s.coin->SetActive(false);
  s.coin->SetActive(true);
  s.Steps(2);
  EXPECT_TRUE(s.playerLog->TakeEvents().empty());
}

TEST(TriggerEvents, NeedAtLeastOneBodyInThePair) {
  PhysicsScene s;
  SceneObject* gate = PhysicsScene::Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
  SceneObject* wall = PhysicsScene::Box("Wall", {0.5f, 0, 0}, {2, 2, 2});
  SceneObject* zone = PhysicsScene::Sphere("Zone", {-0.5f, 0, 0}, 1, true);
  auto* gateLog = gate->AddComponent<TriggerLog>();
  auto* wallLog = wall->AddComponent<TriggerLog>();
  s.Steps(3);
  EXPECT_TRUE(gateLog->TakeEvents().empty());
  EXPECT_TRUE(wallLog->TakeEvents().empty());

  // The wall becomes part of a body: now its contacts count.
  PhysicsScene::Body(wall, true);
  s.Steps(1);
  EXPECT_EQ(gateLog->TakeEvents(), Events{"enter Wall"});
  const Events wallEvents = wallLog->TakeEvents();
  EXPECT_EQ(wallEvents, (Events{"enter Gate", "enter Zone"}));
  (void)zone;
}

TEST(TriggerEvents, ReachTheBodyObjectAboveTheCollider) {
  PhysicsScene s;
  SceneObject* runner = SceneObject::Create("Runner");
  runner->GetTransform().SetPosition({0, 0, -5});
  PhysicsScene::Body(runner, false)->SetVelocity({0, 0, 50});
  auto* runnerLog = runner->AddComponent<TriggerLog>();
  SceneObject* feet = SceneObject::Create("Feet", &runner->GetTransform());
  feet->AddComponent<SphereCollider>()->SetRadius(0.3f);
  auto* feetLog = feet->AddComponent<TriggerLog>();
  SceneObject* gate = PhysicsScene::Box("Gate", {0, 0, 0}, {4, 4, 1}, true);
  auto* gateLog = gate->AddComponent<TriggerLog>();

  s.Steps(5);  // 1 m per step: inside the gate after the fifth
  EXPECT_EQ(feetLog->TakeEvents(), Events{"enter Gate"});
  EXPECT_EQ(runnerLog->TakeEvents(), Events{"enter Gate"});
  EXPECT_EQ(gateLog->TakeEvents(), Events{"enter Feet"});
}

TEST(TriggerEvents, ReachDisabledBehaviours) {
  PlayerAndCoin s;
  s.playerLog->SetEnabled(false);
  s.MovePlayer({0, 0, 0});
  s.Steps(1);
  EXPECT_EQ(s.playerLog->TakeEvents(), Events{"enter Coin"});
}

// A pickup that takes the coin away as soon as it is touched.
class Collector final : public Behaviour {
 public:
  bool destroyAtOnce = false;
  void OnTriggerEnter(Collider& other) override {
    if (destroyAtOnce) {
      DestroyImmediate(&other.GetSceneObject());
    } else {
      other.GetSceneObject().SetActive(false);
    }
  }
};

TEST(TriggerEvents, HandlersMayTakeTheOtherAway) {
  for (bool destroyAtOnce : {false, true}) {
    SCOPED_TRACE(destroyAtOnce ? "destroyed in the handler" : "deactivated in the handler");
    PlayerAndCoin s;
    s.player->AddComponent<Collector>()->destroyAtOnce = destroyAtOnce;
    // A second coin touched in the same step still gets its messages.
    PhysicsScene::Box("Coin2", {0.3f, 0, 0}, {1, 1, 1}, true);
    s.MovePlayer({0, 0, 0});
    s.Steps(1);
    // A coin destroyed at once ends its contact at once; a deactivated one
    // at the next step.
    if (destroyAtOnce) {
      EXPECT_EQ(s.playerLog->TakeEvents(), (Events{"enter Coin", "exit Coin", "enter Coin2", "exit Coin2"}));
    } else {
      EXPECT_EQ(s.playerLog->TakeEvents(), (Events{"enter Coin", "enter Coin2"}));
    }
    s.Steps(1);
    if (!destroyAtOnce) {
      EXPECT_EQ(s.playerLog->TakeEvents(), (Events{"exit Coin", "exit Coin2"}));
    }
    s.Steps(1);
    EXPECT_TRUE(s.playerLog->TakeEvents().empty());
    EXPECT_EQ(s.physics.TouchingTriggerPairs(), 0u);
  }
}

TEST(TriggerEvents, IgnoredLayerPairsNeverTouch) {
  PlayerAndCoin s;
  s.coin->SetLayer(Layers::COIN);
  s.player->SetLayer(Layers::PLAYER);
  s.physics.IgnoreLayerCollision(Layers::PLAYER, Layers::COIN);
  s.MovePlayer({0, 0, 0});
  s.Steps(2);
  EXPECT_TRUE(s.playerLog->TakeEvents().empty());
  s.physics.IgnoreLayerCollision(Layers::COIN, Layers::PLAYER, false);
  s.Steps(1);
  EXPECT_EQ(s.playerLog->TakeEvents(), Events{"enter Coin"});
}

// The step skips re-testing pairs that cannot have changed yet; whatever
// the mover does (creep, turn, grow), the messages must track the exact
// overlap step by step.
TEST(TriggerEvents, MessagesTrackTheExactOverlapThroughSlowMotion) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    PhysicsScene s;
    std::mt19937 rng(5 + static_cast<uint32_t>(kind));
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<Collider*> zones;
    for (int i = 0; i < 12; ++i) {
      SceneObject* z =
          i % 2 ? PhysicsScene::Box("Zone" + std::to_string(i), {u(rng) * 3, u(rng), u(rng) * 3},
                                    {1 + u(rng) * 0.5f, 1, 1.5f}, true)
                : PhysicsScene::Sphere("Zone" + std::to_string(i), {u(rng) * 3, u(rng), u(rng) * 3}, 0.6f, true);
      z->GetTransform().SetRotation(Quat::Euler(0, u(rng) * 90, 0));
      zones.push_back(z->GetComponent<Collider>());
    }
    SceneObject* mover = SceneObject::Create("Mover");
    Collider* shape = nullptr;
    if (kind == 0) shape = mover->AddComponent<BoxCollider>();
    if (kind == 1) shape = mover->AddComponent<SphereCollider>();
    if (kind == 2) shape = mover->AddComponent<CapsuleCollider>();
    Rigidbody* body = PhysicsScene::Body(mover, true);
    auto* log = mover->AddComponent<TriggerLog>();

    std::set<std::string> touching;
    int messages = 0;
    Vec3 p{-4, 0, -4};
    float yaw = 0, size = 1;
    for (int step = 0; step < 400; ++step) {
      p += Vec3(0.02f + 0.01f * u(rng), 0.005f * u(rng), 0.02f + 0.01f * u(rng));
      yaw += 1.5f;
      size = 1 + 0.3f * std::sin(step * 0.05f);
      body->MovePosition(p);
      body->MoveRotation(Quat::Euler(10, yaw, 0));
      mover->GetTransform().SetLocalScale({size, 1, 1});
      s.Steps(1);
      for (const std::string& e : log->TakeEvents()) {
        ++messages;
        if (e.rfind("enter ", 0) == 0) {
          EXPECT_TRUE(touching.insert(e.substr(6)).second) << e;
        } else {
          EXPECT_EQ(touching.erase(e.substr(5)), 1u) << e;
        }
      }
      std::set<std::string> expected;
      for (Collider* z : zones)
        if (ShapesOverlap(shape->ComputeWorldShape(), z->ComputeWorldShape()))
          expected.insert(z->GetSceneObject().Name());
      ASSERT_EQ(touching, expected) << "step " << step;
    }
    EXPECT_GE(messages, 8);  // the path crosses several zones
  }
}

TEST(TriggerEvents, MovingColliderWithoutBodyFindsOneOnceTheHierarchyGivesIt) {
  PhysicsScene s;
  SceneObject* flyer = PhysicsScene::Box("Flyer", {0, 0, 0}, {1, 1, 1}, true);
  auto* collider = flyer->GetComponent<BoxCollider>();
  SceneObject* holder = SceneObject::Create("Holder");
  for (int i = 0; i < 3; ++i) {
    flyer->GetTransform().SetPosition({0, 0, static_cast<float>(i)});
    s.Steps(1);
  }
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);

  // A body added to an object above it later...
  flyer->GetTransform().SetParent(&holder->GetTransform());
  s.Steps(1);
  Rigidbody* body = PhysicsScene::Body(holder, true);
  flyer->GetTransform().SetPosition({0, 0, 5});
  s.Steps(1);
  EXPECT_EQ(collider->AttachedRigidbody(), body);
  // ...and taken away again.
  flyer->GetTransform().SetParent(nullptr);
  flyer->GetTransform().SetPosition({0, 0, 6});
  s.Steps(1);
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
}

// Static triggers that move far from every body (patrols down the course)
// rest without refits; the messages must still be those of the exact
// overlaps, step by step and in pair order (exits, then enters, each in the
// order the zones were made), whether a zone keeps walking, stopped far
// away or was placed once and left.
TEST(TriggerEvents, FarStaticMoversRestAndStillMeetTheRunnerExactly) {
  PhysicsScene s;
  struct Zone {
    Collider* collider;
    float z;
    float sway;  // metres either side; 0 once it stopped
  };
  std::vector<Zone> zones;
  for (int i = 0; i < 16; ++i) {
    const float z = 10.f + 12.f * static_cast<float>(i);
    SceneObject* o = i % 3 == 0 ? PhysicsScene::Sphere("Zone" + std::to_string(i), {0, 0, -50}, 0.7f, true)
                                : PhysicsScene::Box("Zone" + std::to_string(i), {0, 0, -50}, {2, 1, 0.6f}, true);
    zones.push_back({o->GetComponent<Collider>(), z, i % 4 == 3 ? 0.f : 1.5f});
  }
  s.Steps(1);
  // Placed along the course after they joined (as a course piece is snapped).
  for (Zone& zone : zones) zone.collider->GetTransform().SetPosition({0, 0, zone.z});
  SceneObject* runner = PhysicsScene::Sphere("Runner", {0, 0, 0}, 0.5f);
  Rigidbody* body = PhysicsScene::Body(runner, true);
  auto* log = runner->AddComponent<TriggerLog>();

  Events expected, got;
  std::vector<bool> touching(zones.size(), false);
  int rested = 0;
  for (int step = 0; step < 1200; ++step) {
    const float t = static_cast<float>(step) * Time::FIXED_STEP;
    body->MovePosition({0.8f * std::sin(t * 3.f), 0, 9.f * t});
    for (size_t i = 0; i < zones.size(); ++i) {
      Zone& zone = zones[i];
      if (i == 5 && step == 300) zone.sway = 0;  // stops while far, met later
      if (zone.sway == 0) continue;
      Transform& at = zone.collider->GetTransform();
      at.SetPosition({zone.sway * std::sin(t * (1.f + 0.1f * static_cast<float>(i))), 0, zone.z});
      at.SetRotation(Quat::Euler(0, 40.f * t, 0));
    }
    s.Steps(1);
    const WorldShape mine = runner->GetComponent<Collider>()->ComputeWorldShape();
    Events exits, enters;
    for (size_t i = 0; i < zones.size(); ++i) {
      const bool now = ShapesOverlap(mine, zones[i].collider->ComputeWorldShape());
      if (now == touching[i]) continue;
      touching[i] = now;
      (now ? enters : exits).push_back((now ? "enter " : "exit ") + zones[i].collider->GetSceneObject().Name());
    }
    expected.insert(expected.end(), exits.begin(), exits.end());
    expected.insert(expected.end(), enters.begin(), enters.end());
    for (const std::string& e : log->TakeEvents()) got.push_back(e);
    ASSERT_EQ(got, expected) << "step " << step;
    for (int id = 0; id < static_cast<int>(s.physics.ColliderCount()); ++id)
      rested += s.physics.Broad().Get(id).resting;
  }
  EXPECT_GE(expected.size(), 20u);  // it met every zone
  EXPECT_GT(rested, 1000);          // and the far ones rested meanwhile

  // A zone leaping away from the runner it touched leaves at once, though
  // it lands out of reach and keeps moving there.
  PlayerAndCoin leap;
  leap.MovePlayer({0, 0, 0});
  leap.Steps(2);
  EXPECT_EQ(leap.playerLog->TakeEvents(), Events{"enter Coin"});
  for (int step = 0; step < 3; ++step) {
    leap.coin->GetTransform().SetPosition({0, 0, 40.f + static_cast<float>(step)});
    leap.Steps(1);
    EXPECT_EQ(leap.playerLog->TakeEvents(), step == 0 ? Events{"exit Coin"} : Events{}) << step;
  }
}

}  // namespace
}  // namespace ml::test
