/*
 * Checks the path from collider settings to geometry queries. The first tests build scene objects
 * and compare the world shape or bounds that a collider derives from its transform with values
 * worked out by hand, and one test follows the version numbers that tell when those bounds may
 * have changed. The later tests skip the scene and feed WorldShape values straight to the ray cast
 * and penetration functions. Penetration results are checked by use as well: the moving shape is
 * pushed out as reported and must then be clear.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>

#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/ShapePenetration.h"
#include "engine/physics/ShapeRaycast.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace ml::test {
namespace {

constexpr float EPS = 1e-4f;

// The margin applies to each axis by itself, not to the distance between the points, and a failure
// names the axis that is off.
void ExpectNear(Vec3 a, Vec3 b, float eps = EPS) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(ColliderShape, SphereScalesByItsLargestAxisAndOffsetsItsCentre) {
  PhysicsScene s;
  SceneObject* o = SceneObject::Create("Ball");
  o->GetTransform().SetPosition({1, 0, 0});
  o->GetTransform().SetLocalScale({0.5f, -3, 2});
  auto* c = o->AddComponent<SphereCollider>();
  c->SetRadius(0.5f);
  c->SetCenter({0, 1, 0});
  const WorldShape w = c->ComputeWorldShape();
  // The radius takes the largest scale by absolute value, 0.5 * 3 = 1.5, while the centre keeps
  // the sign: y = 1 * -3.
  EXPECT_NEAR(w.radius, 1.5f, EPS);
  ExpectNear(w.centre, {1, -3, 0});
}

TEST(ColliderShape, CapsuleScalesHeightAlongItsAxisAndRadiusAcross) {
  struct Case {
    int direction;
    Vec3 scale;
    float radius;   // expected world radius
    float segment;  // expected world length of the core segment
    Vec3 axis;
  };
  // Radius and height are left at their defaults, which the unscaled first row shows to be 0.5 and
  // 2. In the third row the height becomes 2 * 4 = 8, less two caps of 0.5, which leaves 7. In the
  // last, height 1 is less than the diameter 3, so the segment is held at 0 rather than going
  // negative.
  const Case cases[] = {
      {1, {1, 1, 1}, 0.5f, 1.f, {0, 1, 0}},
      {0, {2, 3, 0.5f}, 1.5f, 1.f, {1, 0, 0}},  // height 4 - 2 * 1.5
      {2, {1, 1, 4}, 0.5f, 7.f, {0, 0, 1}},
      {1, {3, 0.5f, 1}, 1.5f, 0.f, {0, 1, 0}},  // too short: a sphere
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    PhysicsScene s;
    SceneObject* o = SceneObject::Create("Capsule");
    o->GetTransform().SetLocalScale(c.scale);
    auto* cap = o->AddComponent<CapsuleCollider>();
    cap->SetDirection(c.direction);
    const WorldShape w = cap->ComputeWorldShape();
    EXPECT_NEAR(w.radius, c.radius, EPS);
    EXPECT_NEAR((w.b - w.a).Magnitude(), c.segment, EPS);
    // A segment of length 0 has no direction to compare.
    if (c.segment > 0) ExpectNear((w.b - w.a).Normalized(), c.axis);
  }
}

TEST(ColliderShape, BoxFollowsRotationAndScale) {
  PhysicsScene s;
  SceneObject* o = SceneObject::Create("Slab");
  o->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
  // Scale acts on the local axes before the turn. Applied after it, the box would reach 4 along
  // world x instead of 2.
  o->GetTransform().SetLocalScale({2, 1, 1});
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize({1, 1, 4});
  const Aabb b = box->Bounds();
  // Local z (4 long) turns onto world x; local x (1 × 2) onto world z.
  ExpectNear(b.min, {-2, -0.5f, -1});
  ExpectNear(b.max, {2, 0.5f, 1});
}

// What a world box is worked out from (the transform's world version and
// the collider's shape version) changes with every change that moves it,
// here or above, and with none of the reads.
TEST(ColliderShape, ItsInputsChangeWithEveryMoveAndSizeChangeAndNoRead) {
  PhysicsScene s;
  SceneObject* top = SceneObject::Create("Top");
  SceneObject* middle = SceneObject::Create("Middle", &top->GetTransform());
  SceneObject* other = SceneObject::Create("Other");
  other->GetTransform().SetPosition({0, 5, 0});
  SceneObject* o = SceneObject::Create("Slab", &middle->GetTransform());
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize({1, 2, 3});
  // Only a difference in the pair is asked for, not in which half: a move may show in the first
  // version and a resize in the second.
  auto key = [&] { return std::pair(o->GetTransform().WorldVersion(), box->ShapeVersion()); };
  // Compares the bits, because the tolerance of the vector == would hide tiny differences between
  // two reads.
  auto same = [](const Aabb& a, const Aabb& b) {
    return std::memcmp(&a.min, &b.min, sizeof(Vec3)) == 0 && std::memcmp(&a.max, &b.max, sizeof(Vec3)) == 0;
  };
  // The changes run in order on the same objects and pile up, so each must move the box from where
  // the previous one left it. That is why other stands at (0, 5, 0): the new parent has to put the
  // box somewhere else.
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"top moves",
       [&] {
         top->GetTransform().SetPosition({3, 0, 0});
       }},
      {"middle turns", [&] { middle->GetTransform().SetLocalRotation(Quat::Euler(0, 30, 0)); }},
      {"top scales",
       [&] {
         top->GetTransform().SetLocalScale({1, 2, 1});
       }},
      {"it moves",
       [&] {
         o->GetTransform().SetLocalPosition({0, 0, 1});
       }},
      {"another parent", [&] { o->GetTransform().SetParent(&other->GetTransform(), false); }},
      {"its centre",
       [&] {
         box->SetCenter({0, 1, 0});
       }},
      {"its size",
       [&] {
         box->SetSize({2, 2, 2});
       }},
  };
  for (const auto& c : changes) {
    const auto before = key();
    // Reading the bounds before the change matters: if a result kept from this read were returned
    // again afterwards, was and now would match and the test would fail.
    const Aabb was = box->Bounds();
    EXPECT_EQ(key(), before) << c.what;  // reading changes nothing
    c.change();
    const Aabb now = box->Bounds();
    EXPECT_FALSE(same(was, now)) << c.what;
    EXPECT_NE(key(), before) << c.what;
    (void)o->GetTransform().LocalToWorldMatrix();
    (void)o->GetTransform().LossyScale();
    // Reading the matrix and the scale in between must not disturb the bounds.
    EXPECT_TRUE(same(box->Bounds(), now)) << c.what;
  }
}

TEST(ShapeRaycast, RaysFromInsideMissAndGrazingRaysHit) {
  const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  // Each shape has its surface at x = -1 on the ray used below, so one set of expected values
  // serves all three: from x = -5 the hit is at 4, and a length of 3.9 falls short.
  const WorldShape shapes[] = {
      WorldShape::Box(Vec3::Zero(), axes, {1, 1, 1}),
      WorldShape::Sphere(Vec3::Zero(), 1),
      WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 1),
  };
  for (const WorldShape& shape : shapes) {
    SCOPED_TRACE(static_cast<int>(shape.kind));
    float t = 0;
    Vec3 n;
    EXPECT_FALSE(RaycastShape(shape, {0.2f, 0.1f, 0}, {1, 0, 0}, 10, t, n));
    ASSERT_TRUE(RaycastShape(shape, {-5, 0, 0}, {1, 0, 0}, 10, t, n));
    EXPECT_NEAR(t, 4, EPS);
    ExpectNear(n, {-1, 0, 0});
    EXPECT_FALSE(RaycastShape(shape, {-5, 0, 0}, {1, 0, 0}, 3.9f, t, n));
    EXPECT_FALSE(RaycastShape(shape, {-5, 0, 0}, {-1, 0, 0}, 10, t, n));
  }
  // Along the capsule's axis the ray meets the cap.
  float t = 0;
  Vec3 n;
  ASSERT_TRUE(RaycastShape(shapes[2], {0, 5, 0}, {0, -1, 0}, 10, t, n));
  // The cap ends at y = 1 + 1 = 2, which is 3 below the origin at y = 5.
  EXPECT_NEAR(t, 3, EPS);
  ExpectNear(n, {0, 1, 0});
}

// After pushing by the reported depth along the reported normal, the shapes
// just touch; the normal points the intuitive way.
TEST(ShapePenetration, PushClearsTheOverlapAlongTheShortestWay) {
  const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  const Quat turn = Quat::Euler(0, 0, 30);
  const Vec3 turned[3] = {turn * Vec3::Right(), turn * Vec3::Up(), turn * Vec3::Forward()};
  // The top face lies at y = 0, so the expected depth of a shape on the floor is how far its
  // lowest point is below zero.
  const WorldShape floor = WorldShape::Box({0, -1, 0}, axes, {5, 1, 5});
  struct Case {
    const char* name;
    WorldShape moving;
    WorldShape fixed;
    Vec3 normal;
    float depth;
  };
  // The normal is the way the moving shape must go, so swapping sphere and floor flips it. A
  // sphere whose centre is inside the floor needs its radius plus the centre's depth: 0.5 + 0.2 =
  // 0.7. The crossed capsules have cores 0.5 apart and radii adding up to 1, so they overlap by
  // 0.5 along z.
  const Case cases[] = {
      {"sphere on floor", WorldShape::Sphere({0, 0.3f, 0}, 0.5f), floor, {0, 1, 0}, 0.2f},
      {"sphere centre inside", WorldShape::Sphere({0, -0.2f, 0}, 0.5f), floor, {0, 1, 0}, 0.7f},
      {"capsule lying in floor", WorldShape::Capsule({-1, -0.1f, 0}, {1, -0.1f, 0}, 0.3f), floor, {0, 1, 0}, 0.4f},
      {"capsule standing on floor", WorldShape::Capsule({0, 0.2f, 0}, {0, 2, 0}, 0.3f), floor, {0, 1, 0}, 0.1f},
      {"box on floor", WorldShape::Box({0, 0.4f, 0}, axes, {0.5f, 0.5f, 0.5f}), floor, {0, 1, 0}, 0.1f},
      {"floor under sphere", floor, WorldShape::Sphere({0, 0.3f, 0}, 0.5f), {0, -1, 0}, 0.2f},
      {"sphere into sphere", WorldShape::Sphere({1.5f, 0, 0}, 1), WorldShape::Sphere({0, 0, 0}, 1), {1, 0, 0}, 0.5f},
      {"capsule across capsule",
       WorldShape::Capsule({-1, 0, 0.5f}, {1, 0, 0.5f}, 0.5f),
       WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       {0, 0, 1},
       0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 n;
    float depth = 0;
    ASSERT_TRUE(ShapePenetration(c.moving, c.fixed, n, depth));
    ExpectNear(n, c.normal);
    EXPECT_NEAR(depth, c.depth, EPS);
    // The extra 1e-3 leaves a real gap, since shapes that exactly touch could round either way.
    // The push is computed from n and depth before the call can overwrite them.
    EXPECT_FALSE(ShapePenetration(c.moving.Translated(n * (depth + 1e-3f)), c.fixed, n, depth));
  }
  // A turned box resting into the floor is lifted clear as well.
  const WorldShape tilted = WorldShape::Box({0, 0.3f, 0}, turned, {0.5f, 0.5f, 0.5f});
  Vec3 n;
  float depth = 0;
  // The lowest corner is at 0.3 - 0.5 * (sin 30 + cos 30), about 0.38 below the floor's top.
  ASSERT_TRUE(ShapePenetration(tilted, floor, n, depth));
  EXPECT_FALSE(ShapesOverlap(tilted.Translated(n * (depth + 1e-3f)), floor));
}

}  // namespace
}  // namespace ml::test
