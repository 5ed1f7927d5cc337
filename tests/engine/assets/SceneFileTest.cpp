#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/SceneFile.h"
#include "engine/render/Light.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace ml::test {
namespace {

class SceneFileTest : public ::testing::Test {
 protected:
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
  EXPECT_EQ(RegisterSceneFiles(world, assets), 2);
  EXPECT_TRUE(world.HasScene("Alpha"));
  EXPECT_TRUE(world.HasScene("Beta"));

  SceneObject* keeper = SceneObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  SceneObject* doomed = SceneObject::Create("Doomed");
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
  EXPECT_EQ(m->_target.Get(), &course->GetTransform().Find("First/Exit")->GetSceneObject());
  EXPECT_EQ(m->_peer.Get(), course->GetTransform().Find("First")->GetSceneObject().GetComponent<Marker>());
  auto* light = SceneObject::FindObjectOfType<Light>();
  ASSERT_TRUE(light);
  EXPECT_FLOAT_EQ(light->Intensity(), 1.2f);
  // Every marker of the scene woke with its references already in place.
  ASSERT_FALSE(Marker::AwakeLog().empty());
  EXPECT_TRUE(Marker::AwakeLog().front().targetSet);

  world.LoadScene(2);
  runtime_.RunFrames(1);
  EXPECT_EQ(world.ActiveScene().Name(), "Beta");
  EXPECT_EQ(SceneObject::Find("Spawner"), nullptr);
  SceneObject* lonely = SceneObject::Find("Lonely");
  ASSERT_TRUE(lonely);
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
  EXPECT_TRUE(SceneObject::Find("A"));
  EXPECT_TRUE(assets.Issues().Find("scenes/Bad.json: A:TestMarker._target: no object at '@B/C'"))
      << assets.Issues().ToString();
}

}  // namespace
}  // namespace ml::test
