// One fixed physics step of a whole course, ours and Bullet's side by side:
// 2,000 static colliders (most of them triggers), the player's dynamic body
// running down the course, 30 kinematic characters pacing sideways, and the
// three ray casts the player makes each step (one down for the ground, one
// to each side for the walls). Each iteration is one step, and each run is
// one whole lap from a fresh course, so the time per step is the average
// over every stretch of the course (crowded or empty), not a lucky window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#ifdef MONEYLANE_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace ml {
namespace {

constexpr float STEP = 0.02f;
constexpr float COURSE_LENGTH = 500;
constexpr float RUN_SPEED = 9;
constexpr int CHARACTERS = 30;
constexpr int STATIC_COLLIDERS = 2000;
constexpr int32_t RAY_MASK = Layers::Bit(Layers::GROUND) | Layers::Bit(Layers::WALL);
// Steps from the start until the player wraps to the start again.
const int LAP_STEPS = static_cast<int>(std::ceil((COURSE_LENGTH - 10) / RUN_SPEED / STEP));

enum class Kind { Box, Sphere };

// The course, described once and built in both engines.
struct StaticDesc {
  Kind kind;
  Vec3 position;
  Vec3 size;  // box size, or (radius, -, -)
  bool trigger;
  int layer;
};

std::vector<StaticDesc> CourseLayout() {
  std::vector<StaticDesc> out;
  const int chips = 20;
  const float chipLength = COURSE_LENGTH / chips;
  for (int i = 0; i < chips; ++i) {
    const float z = (i + 0.5f) * chipLength;
    out.push_back({Kind::Box, {0, -0.5f, z}, {8, 1, chipLength}, false, Layers::GROUND});
    out.push_back({Kind::Box, {-4.5f, 1, z}, {1, 2, chipLength}, false, Layers::GROUND});
    out.push_back({Kind::Box, {4.5f, 1, z}, {1, 2, chipLength}, false, Layers::GROUND});
  }
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> along(2, COURSE_LENGTH - 2), across(-3, 3);
  // Solid obstacles beside the running line, the rest triggers: coins,
  // money piles and catching zones.
  while (static_cast<int>(out.size()) < 200) {
    const float x = across(rng);
    out.push_back({Kind::Box, {x < 0 ? x - 1 : x + 1, 0.5f, along(rng)}, {0.8f, 1, 0.8f}, false, Layers::OBSTACLE});
  }
  while (static_cast<int>(out.size()) < STATIC_COLLIDERS) {
    const int what = static_cast<int>(rng() % 3);
    const Vec3 p{across(rng), 0.5f, along(rng)};
    if (what == 0) out.push_back({Kind::Sphere, p, {0.4f, 0, 0}, true, Layers::COIN});
    if (what == 1) out.push_back({Kind::Box, p, {0.6f, 0.4f, 0.9f}, true, Layers::DEFAULT});
    if (what == 2) out.push_back({Kind::Box, {p.x, 1, p.z}, {2, 2, 3}, true, Layers::DEFAULT});
  }
  return out;
}

Vec3 CharacterPosition(int i, double t) {
  return {static_cast<float>(2.5 * std::sin(t * 1.3 + i)), 1, 10.f + 15.f * i};
}

Vec3 PlayerPosition(double t) { return {0, 1, static_cast<float>(std::fmod(t * RUN_SPEED, COURSE_LENGTH - 10))}; }

struct OurCourse {
  HeadlessPlatform platform;
  Engine engine;
  PhysicsWorld physics;
  Rigidbody* player = nullptr;
  std::vector<Rigidbody*> characters;

  OurCourse() {
    for (const StaticDesc& s : CourseLayout()) {
      SceneObject* o = SceneObject::Create("Static");
      o->SetLayer(s.layer);
      o->GetTransform().SetPosition(s.position);
      Collider* c = nullptr;
      if (s.kind == Kind::Box) {
        auto* b = o->AddComponent<BoxCollider>();
        b->SetSize(s.size);
        c = b;
      } else {
        auto* sp = o->AddComponent<SphereCollider>();
        sp->SetRadius(s.size.x);
        c = sp;
      }
      c->SetIsTrigger(s.trigger);
    }
    SceneObject* p = SceneObject::Create("Player");
    p->SetLayer(Layers::PLAYER);
    p->GetTransform().SetPosition(PlayerPosition(0));
    auto* capsule = p->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.6f);
    player = p->AddComponent<Rigidbody>();
    for (int i = 0; i < CHARACTERS; ++i) {
      SceneObject* c = SceneObject::Create("Character");
      c->GetTransform().SetPosition(CharacterPosition(i, 0));
      auto* cc = c->AddComponent<CapsuleCollider>();
      cc->SetIsTrigger(true);
      auto* rb = c->AddComponent<Rigidbody>();
      rb->SetIsKinematic(true);
      characters.push_back(rb);
    }
    // Registration's one-off pair search belongs to loading, not to a step.
    physics.Step();
  }

  // Kept out of line so instruction counts can be collected for it alone.
  [[gnu::noinline]] int Step(double t) {
    const Vec3 at = PlayerPosition(t);
    // Lap complete: back to the start.
    if (at.z < player->Position().z - 1) player->GetTransform().SetPosition(at);
    player->SetVelocity({0, 0, RUN_SPEED});
    for (int i = 0; i < CHARACTERS; ++i) characters[static_cast<size_t>(i)]->MovePosition(CharacterPosition(i, t));
    physics.Step();
    const Vec3 from = player->Position() + Vec3(0, 0.5f, 0);
    RaycastHit hit;
    int found = Physics::Raycast(from, Vec3::Down(), hit, 3, RAY_MASK);
    found += Physics::Raycast(from, Vec3::Right(), hit, 20, RAY_MASK);
    found += Physics::Raycast(from, Vec3::Left(), hit, 20, RAY_MASK);
    return found;
  }
};

void BM_CourseStepOurs(benchmark::State& state) {
  OurCourse course;
  double t = 0;
  int hits = 0;
  for (auto _ : state) {
    t += STEP;
    hits += course.Step(t);
  }
  benchmark::DoNotOptimize(hits);
  state.counters["touching"] = static_cast<double>(course.physics.TouchingTriggerPairs());
  state.counters["colliders"] = static_cast<double>(course.physics.ColliderCount());
  state.counters["pairs"] = static_cast<double>(course.physics.Broad().Pairs().size());
}
BENCHMARK(BM_CourseStepOurs)->Unit(benchmark::kMicrosecond)->Iterations(LAP_STEPS);

#ifdef MONEYLANE_HAVE_BULLET

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }

// Bullet doing the same work: moving the objects, refreshing their boxes,
// the broad phase, the narrow phase of every overlapping pair (then reading
// which pairs touch), and the same three ray casts.
struct BulletCourse {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btCollisionObject* player = nullptr;
  std::vector<btCollisionObject*> characters;

  btCollisionObject* Add(btCollisionShape* shape, Vec3 position, int flags, int group, int mask, int layer) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(position)));
    o->setCollisionFlags(o->getCollisionFlags() | flags);
    o->setUserIndex(layer);
    world.addCollisionObject(o.get(), group, mask);
    objects.push_back(std::move(o));
    return objects.back().get();
  }

  BulletCourse() {
    world.setForceUpdateAllAabbs(false);
    const int staticGroup = btBroadphaseProxy::StaticFilter;
    const int staticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    for (const StaticDesc& s : CourseLayout()) {
      btCollisionShape* shape;
      if (s.kind == Kind::Box) {
        shape = new btBoxShape(Bt(s.size * 0.5f));
        shape->setMargin(0);
      } else {
        shape = new btSphereShape(s.size.x);
      }
      shapes.emplace_back(shape);
      const int flags =
          btCollisionObject::CF_STATIC_OBJECT | (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
      btCollisionObject* o = Add(shape, s.position, flags, staticGroup, staticMask, s.layer);
      o->setActivationState(ISLAND_SLEEPING);  // resting: no box refresh per step
    }
    const int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
    shapes.emplace_back(new btCapsuleShape(0.4f, 0.8f));
    player = Add(shapes.back().get(), PlayerPosition(0), btCollisionObject::CF_KINEMATIC_OBJECT, group, mask,
                 Layers::PLAYER);
    player->setActivationState(DISABLE_DEACTIVATION);
    shapes.emplace_back(new btCapsuleShape(0.5f, 1.f));
    for (int i = 0; i < CHARACTERS; ++i) {
      btCollisionObject* c = Add(shapes.back().get(), CharacterPosition(i, 0),
                                 btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
                                 group, mask, Layers::DEFAULT);
      c->setActivationState(DISABLE_DEACTIVATION);
      characters.push_back(c);
    }
    world.performDiscreteCollisionDetection();
  }
  ~BulletCourse() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  struct LayerRay : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // Solid colliders of the ray's layers only, as ours (triggers ignored).
      return o->hasContactResponse() && Layers::Contains(RAY_MASK, o->getUserIndex());
    }
  };

  int Step(double t) {
    player->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(PlayerPosition(t))));
    for (int i = 0; i < CHARACTERS; ++i)
      characters[static_cast<size_t>(i)]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), Bt(CharacterPosition(i, t))));
    world.performDiscreteCollisionDetection();
    int touching = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
      touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    const btVector3 from = player->getWorldTransform().getOrigin() + btVector3(0, 0.5f, 0);
    int found = touching;
    for (const btVector3& d : {btVector3(0, -3, 0), btVector3(20, 0, 0), btVector3(-20, 0, 0)}) {
      LayerRay ray(from, from + d);
      world.rayTest(from, from + d, ray);
      found += ray.hasHit();
    }
    return found;
  }
};

void BM_CourseStepBullet(benchmark::State& state) {
  BulletCourse course;
  double t = 0;
  int hits = 0;
  for (auto _ : state) {
    t += STEP;
    hits += course.Step(t);
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_CourseStepBullet)->Unit(benchmark::kMicrosecond)->Iterations(LAP_STEPS);

#endif  // MONEYLANE_HAVE_BULLET

// The console report plus a closing headline: the median lap's time per
// step of each engine and how many times faster ours is.
class WholeCourseReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
      if (median || single) perStep_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double ours = Find("BM_CourseStepOurs"), bullet = Find("BM_CourseStepBullet");
    if (ours <= 0) return;
    std::printf("\nWhole course (%d steps), median lap, per step: ours %.2f us", LAP_STEPS, ours);
    if (bullet > 0) std::printf(", Bullet %.1f us, Bullet/ours %.0fx", bullet, bullet / ours);
    std::printf("\n");
  }

 private:
  double Find(const std::string& name) const {
    auto it = perStep_.find(name);
    return it == perStep_.end() ? 0 : it->second;
  }
  std::map<std::string, double> perStep_;
};

}  // namespace
}  // namespace ml

// Five laps each by default (flags given on the command line win).
int main(int argc, char** argv) {
  std::vector<char*> args{argv[0]};
  std::string reps = "--benchmark_repetitions=5";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  args.push_back(reps.data());
  args.push_back(aggregates.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  ml::WholeCourseReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
