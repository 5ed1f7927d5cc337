// Our narrow phase and queries against Bullet on seeded random scenes of
// boxes, spheres and capsules. Bullet's ray cast is a convex cast that stops
// within about a centimetre of the surface, so it decides which colliders a
// ray meets, and the hit distance is then pinned down with its exact GJK
// signed distance along the ray. Samples within 1e-3 of a boundary (grazing
// rays, barely touching pairs, near ties) are drawn again.
#ifdef MONEYLANE_HAVE_BULLET

#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <memory>
#include <random>

#include "engine/physics/Physics.h"
#include "engine/physics/ShapeOverlap.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace ml::test {
namespace {

constexpr float RAZOR = 1e-3f;
constexpr float DISTANCE_TOLERANCE = 1e-4f;
// Bullet's convex-cast ray test reports rays passing this close as hits.
constexpr float BULLET_RAY_TOLERANCE = 0.05f;

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }

// One random collider, described independently of either engine.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 position;
  Quat rotation;
  Vec3 size{1, 1, 1};   // box
  Vec3 scale{1, 1, 1};  // box: any positive scale
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule, including caps
  int direction = 1;    // capsule
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  Vec3 Point(float extent) { return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)}; }
  Quat Rotation() {
    std::normal_distribution<float> n;
    return Quat(n(rng_), n(rng_), n(rng_), n(rng_)).Normalized();
  }
  ShapeDesc Shape(ShapeKind kind, Vec3 position) {
    ShapeDesc s;
    s.kind = kind;
    s.position = position;
    s.rotation = Rotation();
    s.size = {Uniform(0.3f, 3), Uniform(0.3f, 3), Uniform(0.3f, 3)};
    s.scale = {Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)};
    s.radius = Uniform(0.2f, 1.5f);
    s.height = 2 * s.radius + Uniform(0, 3);
    s.direction = static_cast<int>(rng_() % 3);
    return s;
  }
  ShapeKind Kind() { return static_cast<ShapeKind>(rng_() % 3); }

 private:
  std::mt19937 rng_;
};

float BoundingRadius(const ShapeDesc& s) {
  switch (s.kind) {
    case ShapeKind::Box: return (Vec3::Scale(s.size, s.scale) * 0.5f).Magnitude();
    case ShapeKind::Sphere: return s.radius;
    case ShapeKind::Capsule: return 0.5f * s.height;
  }
  return 0;
}

SceneObject* Spawn(const ShapeDesc& s) {
  SceneObject* o = SceneObject::Create("Shape");
  o->GetTransform().SetPositionAndRotation(s.position, s.rotation);
  switch (s.kind) {
    case ShapeKind::Box:
      o->GetTransform().SetLocalScale(s.scale);
      o->AddComponent<BoxCollider>()->SetSize(s.size);
      break;
    case ShapeKind::Sphere: o->AddComponent<SphereCollider>()->SetRadius(s.radius); break;
    case ShapeKind::Capsule: {
      auto* c = o->AddComponent<CapsuleCollider>();
      c->SetRadius(s.radius);
      c->SetHeight(s.height);
      c->SetDirection(s.direction);
      break;
    }
  }
  return o;
}

// The same collider for Bullet: margins are exact (a box with no margin,
// spheres and capsules whose margin is their radius).
struct BulletShape {
  std::unique_ptr<btConvexShape> shape;
  btTransform pose;

  explicit BulletShape(const ShapeDesc& s) {
    const Quat& q = s.rotation;
    const Vec3 c0 = q * Vec3::Right(), c1 = q * Vec3::Up(), c2 = q * Vec3::Forward();
    pose = btTransform(btMatrix3x3(c0.x, c1.x, c2.x, c0.y, c1.y, c2.y, c0.z, c1.z, c2.z), Bt(s.position));
    switch (s.kind) {
      case ShapeKind::Box:
        shape = std::make_unique<btBoxShape>(Bt(Vec3::Scale(s.size, s.scale) * 0.5f));
        shape->setMargin(0);
        break;
      case ShapeKind::Sphere: shape = std::make_unique<btSphereShape>(s.radius); break;
      case ShapeKind::Capsule: {
        const float core = s.height - 2 * s.radius;
        if (s.direction == 0) shape = std::make_unique<btCapsuleShapeX>(s.radius, core);
        if (s.direction == 1) shape = std::make_unique<btCapsuleShape>(s.radius, core);
        if (s.direction == 2) shape = std::make_unique<btCapsuleShapeZ>(s.radius, core);
        break;
      }
    }
  }
};

// Bullet's signed distance between two convex shapes: GJK on the cores less
// the margins, EPA depth when the cores overlap.
float SignedDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, btVector3(1, 0, 0), r))
    return r.distance - a.getMargin() - b.getMargin();
  if (btGjkEpaSolver2::Penetration(&a, ta, &b, tb, btVector3(1, 0, 0), r)) return -std::fabs(r.distance);
  return -1;  // the cores overlap deeply
}

float PointDistance(const BulletShape& s, Vec3 p) {
  btGjkEpaSolver2::sResults r;
  return btGjkEpaSolver2::SignedDistance(Bt(p), 0, s.shape.get(), s.pose, r);
}

// The lowest signed distance from the shape along the ray, by golden-section
// search: the signed distance of a convex shape is convex along any line.
float ClosestApproach(const BulletShape& s, Vec3 o, Vec3 d, float length, float* where = nullptr) {
  auto f = [&](float t) { return PointDistance(s, o + d * t); };
  const float phi = 0.6180339887f;
  float lo = 0, hi = length;
  float m1 = hi - phi * (hi - lo), m2 = lo + phi * (hi - lo);
  float f1 = f(m1), f2 = f(m2);
  for (int i = 0; i < 50; ++i) {
    if (f1 < f2) {
      hi = m2;
      m2 = m1;
      f2 = f1;
      m1 = hi - phi * (hi - lo);
      f1 = f(m1);
    } else {
      lo = m1;
      m1 = m2;
      f1 = f2;
      m2 = lo + phi * (hi - lo);
      f2 = f(m2);
    }
  }
  const float t = 0.5f * (lo + hi);
  if (where) *where = t;
  return f(t);
}

// First parameter along the ray where it enters the shape, or -1. Boxes use
// Bullet's exact slab test in the box's frame (its GJK settles within 1e-4
// of a polytope's faces); rounded shapes, whose GJK cores are a point or a
// segment, are bisected between the start and the deepest point.
float EntryAlongRay(const BulletShape& s, Vec3 o, Vec3 d, float length) {
  if (const auto* box = dynamic_cast<const btBoxShape*>(s.shape.get())) {
    const btTransform inv = s.pose.inverse();
    const btVector3 half = box->getHalfExtentsWithMargin();
    btScalar param = 1;
    btVector3 normal;
    if (!btRayAabb(inv * Bt(o), inv * Bt(o + d * length), -half, half, param, normal)) return -1;
    return param * length;
  }
  float inside = 0;
  if (ClosestApproach(s, o, d, length, &inside) >= 0) return -1;
  float outside = 0;
  for (int i = 0; i < 50; ++i) {
    const float mid = 0.5f * (outside + inside);
    (PointDistance(s, o + d * mid) < 0 ? inside : outside) = mid;
  }
  return inside;
}

struct BulletScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<BulletShape> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  explicit BulletScene(const std::vector<ShapeDesc>& descs) {
    for (size_t i = 0; i < descs.size(); ++i) shapes.emplace_back(descs[i]);
    for (size_t i = 0; i < descs.size(); ++i) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes[i].shape.get());
      o->setWorldTransform(shapes[i].pose);
      o->setUserIndex(static_cast<int>(i));
      world.addCollisionObject(o.get());
      objects.push_back(std::move(o));
    }
  }
  ~BulletScene() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

constexpr int SCENES = 20;
constexpr int SHAPES_PER_SCENE = 24;
constexpr int RAYS_PER_SCENE = 150;

std::vector<ShapeDesc> RandomScene(Generator& g) {
  std::vector<ShapeDesc> descs;
  for (int i = 0; i < SHAPES_PER_SCENE; ++i) descs.push_back(g.Shape(g.Kind(), g.Point(9)));
  return descs;
}

TEST(BulletDifferential, RaycastsFindTheSameColliderAtTheSameDistance) {
  int compared = 0, hits = 0, bulletAgrees = 0;
  for (int scene = 0; scene < SCENES; ++scene) {
    Generator g(1000 + static_cast<uint32_t>(scene));
    PhysicsScene ours;
    const std::vector<ShapeDesc> descs = RandomScene(g);
    std::vector<Collider*> colliders;
    for (const ShapeDesc& s : descs) colliders.push_back(Spawn(s)->GetComponent<Collider>());
    BulletScene bullet(descs);

    int accepted = 0;
    for (int attempt = 0; accepted < RAYS_PER_SCENE && attempt < RAYS_PER_SCENE * 10; ++attempt) {
      const Vec3 origin = g.Point(16);
      // Most rays aim into the cluster, the rest anywhere.
      const Vec3 dir = (attempt % 4 ? g.Point(3) - origin : g.Point(1)).Normalized();
      const float length = 60;
      // Reject origins near or inside a shape and rays grazing one.
      bool razor = false;
      std::vector<size_t> crossed;
      std::vector<float> approach(descs.size());
      for (size_t i = 0; i < descs.size() && !razor; ++i) {
        // Shapes whose bounding sphere the ray clearly misses need no search.
        const Vec3 toCentre = descs[i].position - origin;
        const float along = std::clamp(Vec3::Dot(toCentre, dir), 0.f, length);
        const float gap = (toCentre - dir * along).Magnitude() - BoundingRadius(descs[i]);
        approach[i] = gap > 0.1f ? gap : ClosestApproach(bullet.shapes[i], origin, dir, length);
        razor = PointDistance(bullet.shapes[i], origin) < RAZOR || std::fabs(approach[i]) < RAZOR;
        if (approach[i] < 0) crossed.push_back(i);
      }
      if (razor) continue;

      // The exact answer from Bullet's geometry: the nearest entry among the
      // shapes the ray crosses.
      int bestIndex = -1;
      float best = 1e9f, second = 1e9f;
      for (size_t i : crossed) {
        const float t = EntryAlongRay(bullet.shapes[i], origin, dir, length);
        if (t < 0) continue;
        if (t < best) {
          second = best;
          best = t;
          bestIndex = static_cast<int>(i);
        } else {
          second = std::min(second, t);
        }
      }
      if (bestIndex >= 0 && second - best < RAZOR) continue;  // a near tie
      // Bullet's own ray cast should name the same shapes, up to its
      // tolerance of a few centimetres; it is a check of the set-up, since
      // its convex cast now and then reports a box the ray passes far from.
      btCollisionWorld::AllHitsRayResultCallback all(Bt(origin), Bt(origin + dir * length));
      bullet.world.rayTest(Bt(origin), Bt(origin + dir * length), all);
      int reported = 0;
      for (int k = 0; k < all.m_collisionObjects.size(); ++k)
        reported += approach[static_cast<size_t>(all.m_collisionObjects[k]->getUserIndex())] < BULLET_RAY_TOLERANCE;
      bulletAgrees += reported == all.m_collisionObjects.size() && reported == static_cast<int>(crossed.size());
      ++accepted;

      RaycastHit hit;
      const bool ourHit = Physics::Raycast(origin, dir, hit, length, Layers::ALL);
      ASSERT_EQ(ourHit, bestIndex >= 0) << "scene " << scene << " ray " << accepted;
      ++compared;
      if (!ourHit) continue;
      ++hits;
      EXPECT_EQ(hit.collider, colliders[static_cast<size_t>(bestIndex)]);
      EXPECT_NEAR(hit.distance, best, DISTANCE_TOLERANCE)
          << "kind " << static_cast<int>(descs[static_cast<size_t>(bestIndex)].kind);
      // The normal is the outward direction of the surface there.
      EXPECT_GT(PointDistance(bullet.shapes[static_cast<size_t>(bestIndex)], hit.point + hit.normal * 0.01f), 0.005f);
    }
  }
  EXPECT_GE(compared, 1000);
  // Enough of both answers to mean something.
  EXPECT_GE(hits, compared / 5);
  EXPECT_LE(hits, compared * 4 / 5);
  EXPECT_GE(bulletAgrees, compared * 99 / 100);
  std::printf("[ differential ] %d rays compared, %d hits; Bullet's ray test agreed on %d\n", compared, hits,
              bulletAgrees);
}

TEST(BulletDifferential, PairOverlapsAgree) {
  Generator g(42);
  PhysicsScene ours;
  int compared = 0, overlapping = 0;
  const int perCombination = 400;
  for (int ka = 0; ka < 3; ++ka) {
    for (int kb = ka; kb < 3; ++kb) {
      for (int n = 0; n < perCombination;) {
        const ShapeDesc a = g.Shape(static_cast<ShapeKind>(ka), Vec3::Zero());
        const ShapeDesc b = g.Shape(static_cast<ShapeKind>(kb), g.Point(2.5f));
        const BulletShape ba(a), bb(b);
        const float sd = SignedDistance(*ba.shape, ba.pose, *bb.shape, bb.pose);
        if (std::fabs(sd) < RAZOR) continue;
        ++n;
        SceneObject* oa = Spawn(a);
        SceneObject* ob = Spawn(b);
        const bool overlap = ShapesOverlap(oa->GetComponent<Collider>()->ComputeWorldShape(),
                                           ob->GetComponent<Collider>()->ComputeWorldShape());
        EXPECT_EQ(overlap, sd < 0) << "kinds " << ka << "/" << kb << " separation " << sd;
        overlapping += overlap;
        ++compared;
        DestroyImmediate(oa);
        DestroyImmediate(ob);
      }
    }
  }
  EXPECT_GE(compared, 1000);
  EXPECT_GT(overlapping, compared / 4);
  EXPECT_LT(overlapping, compared * 3 / 4);
  std::printf("[ differential ] %d shape pairs compared, %d overlapping\n", compared, overlapping);
}

TEST(BulletDifferential, SceneOverlapQueriesAgree) {
  int compared = 0;
  for (int scene = 0; scene < 4; ++scene) {
    Generator g(77 + static_cast<uint32_t>(scene));
    PhysicsScene ours;
    const std::vector<ShapeDesc> descs = RandomScene(g);
    std::vector<Collider*> colliders;
    for (const ShapeDesc& s : descs) colliders.push_back(Spawn(s)->GetComponent<Collider>());
    BulletScene bullet(descs);
    for (int n = 0; n < 100;) {
      // Alternate sphere and box probes.
      const bool sphere = n % 2 == 0;
      ShapeDesc probe = g.Shape(sphere ? ShapeKind::Sphere : ShapeKind::Box, g.Point(9));
      probe.scale = Vec3::One();
      const BulletShape bp(probe);
      std::vector<Collider*> expected;
      bool razor = false;
      for (size_t i = 0; i < descs.size(); ++i) {
        const float sd = SignedDistance(*bp.shape, bp.pose, *bullet.shapes[i].shape, bullet.shapes[i].pose);
        razor = razor || std::fabs(sd) < RAZOR;
        if (sd < 0) expected.push_back(colliders[i]);
      }
      if (razor) continue;
      ++n;
      std::vector<Collider*> got = sphere ? Physics::OverlapSphere(probe.position, probe.radius)
                                          : Physics::OverlapBox(probe.position, probe.size * 0.5f, probe.rotation);
      std::sort(got.begin(), got.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(got, expected) << "scene " << scene << " probe " << n;
      ++compared;
    }
  }
  std::printf("[ differential ] %d scene overlap queries compared\n", compared);
}

}  // namespace
}  // namespace ml::test

#endif  // MONEYLANE_HAVE_BULLET
