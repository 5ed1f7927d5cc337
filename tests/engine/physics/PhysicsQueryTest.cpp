/*
 * Sends rays and overlap shapes into a small fixed scene and checks by name which colliders
 * answer. Several tests move, resize or switch off an object and query again without running a
 * step, so the query itself has to notice the change. Others run steps in between, to check that a
 * collider left out of one query is still current for later queries and for trigger messages.
 * Triggers are found only when the query, or the world's setting under UseGlobal, asks for them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace ml::test {
namespace {

constexpr float EPS = 1e-4f;

// A ground slab below the origin, a wall to the right, a trigger zone to
// the left and a marker on the ignore-raycast layer above.
struct Course : PhysicsScene {
  // The expected distances below rest on these faces: the ground's top is at y = 0 (centre -0.5
  // plus half of 1), the wall's near face at x = 3.5, and the zone spans x from -3.5 to -2.5.
  // Ground and wall reach 20 either way along z.
  SceneObject* ground = Box("Ground", {0, -0.5f, 0}, {8, 1, 40}, false, Layers::GROUND);
  SceneObject* wall = Box("Wall", {4, 1, 0}, {1, 2, 40}, false, Layers::WALL);
  SceneObject* zone = Box("Zone", {-3, 1, 0}, {1, 2, 1}, true, Layers::DEFAULT);
  SceneObject* marker = Sphere("Marker", {0, 3, 0}, 0.5f, false, Layers::IGNORE_RAYCAST);

  // Gives the name of the nearest collider hit, or "-" for a miss. It can be static because the
  // queries take no world argument, but a Course must be alive for them to find anything.
  static std::string Hit(Vec3 origin, Vec3 dir, int32_t mask = Physics::DEFAULT_RAYCAST_LAYERS,
                         QueryTriggerInteraction q = QueryTriggerInteraction::Ignore, float maxDistance = 50) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, dir, hit, maxDistance, mask, q)) return "-";
    return hit.collider->GetSceneObject().Name();
  }
};

TEST(PhysicsQuery, RaycastReportsTheNearestSurface) {
  Course s;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 2, 3}, {0, -2, 0}, hit));  // direction need not be unit
  EXPECT_EQ(hit.collider, s.ground->GetComponent<BoxCollider>());
  // From y = 2 down to y = 0 is 2. The distance is in world units; counted in lengths of the
  // direction vector, which is 2 long, it would be 1.
  EXPECT_NEAR(hit.distance, 2, EPS);
  EXPECT_EQ(hit.point, Vec3(1, 0, 3));
  EXPECT_EQ(hit.normal, Vec3::Up());
  EXPECT_EQ(hit.rigidbody, nullptr);

  // From x = -6 the ray meets the zone at 2.5 and the wall at 9.5, and the results must come
  // nearest first. The zone is a trigger, so it appears only because of Collide.
  const std::vector<RaycastHit> all =
      Physics::RaycastAll({-6, 1, 0}, {1, 0, 0}, 50, Layers::ALL, QueryTriggerInteraction::Collide);
  std::vector<std::string> names;
  for (const RaycastHit& h : all) names.push_back(h.collider->GetSceneObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Wall"}));
  EXPECT_LT(all[0].distance, all[1].distance);
}

TEST(PhysicsQuery, LayerMasksTriggersAndRange) {
  Course s;
  struct Case {
    const char* name;
    Vec3 origin, dir;
    int32_t mask;
    QueryTriggerInteraction q;
    float maxDistance;
    std::string expected;
  };
  const Vec3 down{0, -1, 0}, right{1, 0, 0}, left{-1, 0, 0}, up{0, 1, 0};
  const auto ignore = QueryTriggerInteraction::Ignore;
  const auto collide = QueryTriggerInteraction::Collide;
  // The wall's face is 3.5 from the origin used here, so a range of 3.4 misses and exactly 3.5
  // still hits. A zero direction must count as a miss.
  const Case cases[] = {
      {"ground by mask", {0, 2, 0}, down, Layers::Bit(Layers::GROUND), ignore, 50, "Ground"},
      {"ground masked out", {0, 2, 0}, down, Layers::Bit(Layers::WALL), ignore, 50, "-"},
      {"wall sideways", {0, 1, 0}, right, LayerMask::GetMask({"Ground", "Wall"}), ignore, 50, "Wall"},
      {"out of range", {0, 1, 0}, right, Layers::ALL, ignore, 3.4f, "-"},
      {"exactly in range", {0, 1, 0}, right, Layers::ALL, ignore, 3.5f, "Wall"},
      {"trigger ignored", {0, 1, 0}, left, Layers::ALL, ignore, 50, "-"},
      {"trigger asked for", {0, 1, 0}, left, Layers::ALL, collide, 50, "Zone"},
      {"ignore-raycast skipped by default", {0, 1, 0}, up, Physics::DEFAULT_RAYCAST_LAYERS, ignore, 50, "-"},
      {"ignore-raycast when named", {0, 1, 0}, up, Layers::Bit(Layers::IGNORE_RAYCAST), ignore, 50, "Marker"},
      {"zero direction", {0, 1, 0}, Vec3::Zero(), Layers::ALL, ignore, 50, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Course::Hit(c.origin, c.dir, c.mask, c.q, c.maxDistance), c.expected);
  }
  // The ray and mask stay the same for both checks, so only the world's flag can change the answer
  // under UseGlobal.
  s.physics.SetQueriesHitTriggers(false);
  EXPECT_EQ(Course::Hit({0, 1, 0}, left, Layers::ALL, QueryTriggerInteraction::UseGlobal), "-");
  s.physics.SetQueriesHitTriggers(true);
  EXPECT_EQ(Course::Hit({0, 1, 0}, left, Layers::ALL, QueryTriggerInteraction::UseGlobal), "Zone");
}

TEST(PhysicsQuery, InactiveAndDisabledCollidersAreNotFound) {
  Course s;
  const Vec3 origin{0, 2, 0}, down{0, -1, 0};
  s.ground->SetActive(false);
  // No step runs between the switch and the query, so the change must show at once.
  EXPECT_EQ(Course::Hit(origin, down), "-");
  s.ground->SetActive(true);
  EXPECT_EQ(Course::Hit(origin, down), "Ground");
  s.ground->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Course::Hit(origin, down), "-");
  EXPECT_TRUE(Physics::OverlapSphere({0, -0.5f, 0}, 0.1f).empty());
  s.ground->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(Physics::OverlapSphere({0, -0.5f, 0}, 0.1f).size(), 1u);
}

TEST(PhysicsQuery, MovedOrResizedStaticCollidersAreFoundWhereTheyAreNow) {
  Course s;
  // Lets a step run while the colliders are still in their first places. None follows in this
  // test, so each query below must pick up the new transforms by itself.
  s.Steps(1);
  // Moving the parent of a static collider moves the collider.
  SceneObject* chip = SceneObject::Create("Chip");
  s.wall->GetTransform().SetParent(&chip->GetTransform());
  chip->GetTransform().SetPosition({0, 0, 100});
  EXPECT_EQ(Course::Hit({0, 1, 0}, {1, 0, 0}), "-");
  EXPECT_EQ(Course::Hit({0, 1, 100}, {1, 0, 0}), "Wall");

  // The ray at z = 150 lies beyond the old ground, which ended at z = 20, and within the new one,
  // which ends at 200.
  s.ground->GetComponent<BoxCollider>()->SetSize({8, 1, 400});
  EXPECT_EQ(Course::Hit({0, 2, 150}, {0, -1, 0}), "Ground");
  s.ground->GetTransform().SetLocalScale({1, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, -1, 0}, hit));
  // The scaled ground is 4 high around y = -0.5, so its top is at -0.5 + 2 = 1.5.
  EXPECT_NEAR(hit.point.y, 1.5f, EPS);
}

// A query brings up to date only the colliders it could meet; the others
// must still be found where they are by later queries and by the step.
TEST(PhysicsQuery, CollidersAQuerySkippedAreFoundWhereTheyAreLater) {
  Course s;
  TriggerLog* heard = s.zone->AddComponent<TriggerLog>();
  s.Steps(1);
  s.wall->GetTransform().SetPosition({4, 1, 100});
  s.zone->GetTransform().SetPosition({0, 1, 50});
  s.marker->GetComponent<SphereCollider>()->SetRadius(2);
  // Ground-only, trigger-blind rays skip all three.
  EXPECT_EQ(Course::Hit({0, 2, 0}, {0, -1, 0}, Layers::Bit(Layers::GROUND)), "Ground");
  // A second move before any query has looked at the wall: it must turn up at the last place, z =
  // 200, and not at its old one.
  s.wall->GetTransform().SetPosition({4, 1, 200});
  EXPECT_EQ(Course::Hit({0, 1, 0}, {1, 0, 0}), "-");
  EXPECT_EQ(Course::Hit({0, 1, 200}, {1, 0, 0}), "Wall");
  EXPECT_EQ(Course::Hit({0, 8, 0}, {0, -1, 0}, Layers::Bit(Layers::IGNORE_RAYCAST)), "Marker");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 8, 0}, {0, -1, 0}, hit, 10, Layers::Bit(Layers::IGNORE_RAYCAST)));
  // The marker's centre is at y = 3 and its new radius is 2, so the top is at 5; the old radius of
  // 0.5 would give 3.5.
  EXPECT_NEAR(hit.point.y, 5, EPS);

  // The trigger left waiting by the rays above meets a body at the step.
  SceneObject* runner = PhysicsScene::Sphere("Runner", {0, 1, 50}, 0.3f);
  // The zone was moved to z = 50 above, so the runner starts inside it. The body matters, since a
  // pair without one sends no trigger messages.
  PhysicsScene::Body(runner, true);
  s.Steps(1);
  EXPECT_EQ(heard->TakeEvents(), (std::vector<std::string>{"enter Runner"}));

  // A collider removed while it waits leaves nothing behind.
  s.zone->GetTransform().SetPosition({0, 1, 60});
  EXPECT_EQ(Course::Hit({0, 2, 0}, {0, -1, 0}, Layers::Bit(Layers::GROUND)), "Ground");
  s.zone->SetActive(false);
  s.Steps(2);
  EXPECT_EQ(Course::Hit({0, 1, 60}, {0, -1, 0}, Layers::ALL, QueryTriggerInteraction::Collide), "-");
}

TEST(PhysicsQuery, RayStartingInsideAColliderPassesThroughIt) {
  Course s;
  PhysicsScene::Box("Crate", {0, 1, 0}, {1, 1, 1});
  // The origin is the crate's centre, so both rays leave through a crate face 0.5 away, and that
  // face must not be reported.
  EXPECT_EQ(Course::Hit({0, 1, 0}, {1, 0, 0}), "Wall");
  EXPECT_EQ(Course::Hit({0, 1, 0}, {0, -1, 0}), "Ground");
}

TEST(PhysicsQuery, OverlapQueriesHonourShapeMaskAndTriggers) {
  Course s;
  // Sorted by name, so the checks don't depend on the order in which an overlap query returns its
  // colliders.
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->GetSceneObject().Name());
    std::sort(out.begin(), out.end());
    return out;
  };
  using Names = std::vector<std::string>;
  // The sphere reaches down to y = -0.2, into the ground, and across to about x = 3.5, where it
  // only just meets the wall.
  EXPECT_EQ(names(Physics::OverlapSphere({3.2f, 0.1f, 0}, 0.3f)), (Names{"Ground", "Wall"}));
  EXPECT_EQ(names(Physics::OverlapSphere({3.2f, 0.1f, 0}, 0.3f, Layers::Bit(Layers::WALL))), Names{"Wall"});
  EXPECT_EQ(names(Physics::OverlapBox({-3, 1, 0}, {0.1f, 0.1f, 0.1f})), Names{});
  EXPECT_EQ(names(Physics::OverlapBox({-3, 1, 0}, {0.1f, 0.1f, 0.1f}, Quat::Identity(), Layers::ALL,
                                      QueryTriggerInteraction::Collide)),
            Names{"Zone"});
  // A box turned 45° reaches the wall only with its corner.
  EXPECT_EQ(names(Physics::OverlapBox({2.9f, 1, 0}, {0.5f, 0.5f, 0.5f}, Quat::Euler(0, 0, 45), Layers::ALL)),
            Names{"Wall"});
  // The extents are half sizes, so a corner of the turned box reaches 0.707 from its centre: 2.9
  // gives 3.607, past the wall's face at 3.5, while 2.7 gives 3.407 and falls short.
  EXPECT_EQ(names(Physics::OverlapBox({2.7f, 1, 0}, {0.5f, 0.5f, 0.5f}, Quat::Euler(0, 0, 45), Layers::ALL)), Names{});
  EXPECT_EQ(names(Physics::OverlapCapsule({-1, 3, 0}, {1, 3, 0}, 0.6f, Layers::ALL)), Names{"Marker"});
}

TEST(PhysicsQuery, NoPhysicsWorldFindsNothing) {
  // Built by hand instead of through PhysicsScene, whose runtime would bring a physics world with
  // it.
  HeadlessPlatform platform;
  Engine engine;
  PhysicsScene::Box("Ground", {0, -0.5f, 0}, {8, 1, 8});
  EXPECT_FALSE(Physics::Raycast({0, 2, 0}, {0, -1, 0}));
  // A physics world made later takes the colliders already in the scene.
  PhysicsWorld physics;
  EXPECT_TRUE(Physics::Raycast({0, 2, 0}, {0, -1, 0}));
}

}  // namespace
}  // namespace ml::test
