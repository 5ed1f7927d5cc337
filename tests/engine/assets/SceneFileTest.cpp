/*
 * Loads scene files from fixture folders into a running world and checks the objects that come
 * out. Each test builds an Assets over one folder, hands its scenes to the world with
 * RegisterSceneFiles, asks for a load and runs a frame before it looks at anything. Faults met on
 * the way collect in the Issues of that Assets. The last test covers dormant objects, whose
 * subtree is made only when they are first activated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneFile.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace ml::test {
namespace {

class SceneFileTest : public ::testing::Test {
 protected:
  // The awake log is static and so outlives a test. It is cleared here so that its front entry
  // belongs to the scene the current test loads. The component types are registered before a test
  // body can read any asset.
  void SetUp() override {
    RegisterEngineComponents();
    RegisterTestComponents();
    Marker::AwakeLog().clear();
  }
  Runtime runtime_;
};

TEST_F(SceneFileTest, LoadsScenesByNameAndIndexKeepingDontDestroyOnLoadObjects) {
  Assets assets(FixtureDir("content"));
  World& world = runtime_.GetWorld();
  // The two files take the build indices 1 and 2, as the checks below show: Alpha reports 1 and
  // LoadScene(2) brings Beta.
  EXPECT_EQ(RegisterSceneFiles(world, assets), 2);
  EXPECT_TRUE(world.HasScene("Alpha"));
  EXPECT_TRUE(world.HasScene("Beta"));

  SceneObject* keeper = SceneObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  SceneObject* doomed = SceneObject::Create("Doomed");
  // Only the id is kept for the check after the load, because the pointer must not be used once
  // the object has gone with its scene.
  const ObjectId doomedId = doomed->Id();

  world.LoadScene("Alpha");
  runtime_.RunFrames(1);
  EXPECT_TRUE(assets.Issues().Empty()) << assets.Issues().ToString();
  EXPECT_EQ(world.ActiveScene().Name(), "Alpha");
  EXPECT_EQ(world.ActiveScene().BuildIndex(), 1);
  EXPECT_FALSE(Object::IsAlive(doomedId));

  SceneObject* spawner = SceneObject::Find("Spawner");
  SceneObject* course = SceneObject::Find("Course");
  ASSERT_TRUE(spawner && course);
  auto* m = spawner->GetComponent<Marker>();
  // Find walks a path of child names down from Course. The two fields show both kinds of
  // reference: _target resolves to a scene object, _peer to a component on one.
  EXPECT_EQ(m->_target.Get(), &course->GetTransform().Find("First/Exit")->GetSceneObject());
  EXPECT_EQ(m->_peer.Get(), course->GetTransform().Find("First")->GetSceneObject().GetComponent<Marker>());
  auto* light = SceneObject::FindObjectOfType<Light>();
  ASSERT_TRUE(light);
  EXPECT_FLOAT_EQ(light->Intensity(), 1.2f);
  // Every marker of the scene woke with its references already in place.
  ASSERT_FALSE(Marker::AwakeLog().empty());
  EXPECT_TRUE(Marker::AwakeLog().front().targetSet);

  // The second load goes by build index instead of name. Alpha's objects must be gone after it,
  // while the keeper has now come through two loads.
  world.LoadScene(2);
  runtime_.RunFrames(1);
  EXPECT_EQ(world.ActiveScene().Name(), "Beta");
  EXPECT_EQ(SceneObject::Find("Spawner"), nullptr);
  SceneObject* lonely = SceneObject::Find("Lonely");
  ASSERT_TRUE(lonely);
  // An object may refer to itself: this marker's target is the object that carries it.
  EXPECT_EQ(lonely->GetComponent<Marker>()->_target.Get(), lonely);
  EXPECT_TRUE(Object::IsAlive(keeper->Id()));
  EXPECT_EQ(SceneObject::Find("Keeper"), keeper);
}

TEST_F(SceneFileTest, ABrokenReferenceInASceneIsReportedWhenItLoads) {
  Assets assets(FixtureDir("faulty"));
  World& world = runtime_.GetWorld();
  ASSERT_EQ(RegisterSceneFiles(world, assets), 1);
  world.LoadScene("Bad");
  runtime_.RunFrames(1);
  // The bad reference does not stop the load. Object A is still made, and the fault is noted with
  // scene file, object, component, field and the path that led nowhere.
  EXPECT_TRUE(SceneObject::Find("A"));
  EXPECT_TRUE(assets.Issues().Find("scenes/Bad.json: A:TestMarker._target: no object at '@B/C'"))
      << assets.Issues().ToString();
}

// Names, active flags and local positions of a tree, root first.
std::vector<std::string> Shape(SceneObject& root) {
  std::vector<std::string> out;
  root.Walk([&out](SceneObject& o) {
    const Vec3 p = o.GetTransform().LocalPosition();
    // An active object Rock at x 1, z 2 with 3 components gives "Rock 1.000000,2.000000 3". The
    // height is left out, so two trees that differ only in y have the same shape.
    out.push_back(o.Name() + (o.ActiveSelf() ? "" : " (off)") + " " + std::to_string(p.x) + "," + std::to_string(p.z) +
                  " " + std::to_string(o.Components().size()));
    return true;
  });
  return out;
}

// The order of ActiveRenderers is kept, since the dormant test compares order as well as names.
std::vector<std::string> RendererNames() {
  std::vector<std::string> out;
  for (const Renderer* r : Renderer::ActiveRenderers()) out.push_back(r->GetSceneObject().Name());
  return out;
}

// An inactive copy of a template of data alone is made when first shown,
// and is then what the scene would have made at once.
TEST_F(SceneFileTest, InactiveCopiesOfDataAloneAreMadeWhenFirstShown) {
  Assets assets(FixtureDir("dormant"));
  World& world = runtime_.GetWorld();
  ASSERT_EQ(RegisterSceneFiles(world, assets), 1);
  world.LoadScene("Stage");
  runtime_.RunFrames(1);
  ASSERT_TRUE(assets.Issues().Empty()) << assets.Issues().ToString();
  ASSERT_TRUE(SceneObject::Find("Backdrops"));
  Transform* backdrops = &SceneObject::Find("Backdrops")->GetTransform();
  // The name must exist under Backdrops, because the result of Find is dereferenced unchecked. The
  // captured transform belongs to the loaded scene, so the helper is of no use after the next
  // LoadScene.
  auto child = [backdrops](const char* name) { return &backdrops->Find(name)->GetSceneObject(); };
  SceneObject* shown = child("Shown");
  SceneObject* waiting = child("Waiting");
  // While dormant, the root itself exists and answers for its name, active flag and position, but
  // its children have not been made yet.
  EXPECT_TRUE(waiting->IsDormant());
  EXPECT_TRUE(waiting->Children().empty());
  EXPECT_FALSE(waiting->ActiveSelf());
  EXPECT_EQ(waiting->GetTransform().LocalPosition(), Vec3(0, 0, 9));
  // Made with the scene: a reference goes into it, it has children of its
  // own, or it holds behaviours.
  EXPECT_FALSE(child("Pointed")->IsDormant());
  EXPECT_EQ(SceneObject::Find("Watcher")->GetComponent<Marker>()->_target.Get(),
            &child("Pointed")->GetTransform().Find("Tree")->GetSceneObject());
  EXPECT_FALSE(child("Extended")->IsDormant());
  EXPECT_EQ(child("Extended")->Children().size(), 3u);
  EXPECT_FALSE(child("LivelyWaiting")->IsDormant());
  EXPECT_EQ(child("LivelyWaiting")->Children().size(), 1u);

  // A copy of the dormant one waits too.
  SceneObject* copy = Instantiate(waiting, backdrops);
  EXPECT_TRUE(copy->IsDormant());

  // Taken before the activation, so that whatever follows these names in the later list was added
  // by SetActive.
  const std::vector<std::string> before = RendererNames();
  waiting->SetActive(true);
  EXPECT_FALSE(waiting->IsDormant());
  std::vector<std::string> expected = Shape(*shown);
  // The roots differ in name and position, so the first entry is taken from the waiting object
  // itself. The comparison then rests on everything below the root.
  expected.front() = Shape(*waiting).front();
  EXPECT_EQ(Shape(*waiting), expected);
  // Its renderers woke in the tree's order, after those already shown.
  std::vector<std::string> woken = before;
  woken.insert(woken.end(), {"Rock", "Trunk"});
  EXPECT_EQ(RendererNames(), woken);
  copy->SetActive(true);
  EXPECT_EQ(Shape(*copy).size(), expected.size());

  // Gone with the scene whether made or not.
  world.LoadScene("Stage");
  runtime_.RunFrames(1);
  // The count is taken after a reload, when Waiting is dormant again and the extra copy is gone.
  // The next reload then compares like with like: a higher count would mean that an unloaded scene
  // left objects behind.
  const uint32_t live = Object::LiveCount();
  world.LoadScene("Stage");
  runtime_.RunFrames(1);
  EXPECT_EQ(Object::LiveCount(), live);
  // Looked up afresh, because the earlier pointers belonged to a scene that has been unloaded.
  EXPECT_TRUE(SceneObject::Find("Backdrops")->GetTransform().Find("Waiting")->GetSceneObject().IsDormant());
}

}  // namespace
}  // namespace ml::test
