/*
 * Checks how Instantiate copies object trees, whether they come from prefab files, from templates
 * built by hand or from live objects. References that point inside the source must lead to the
 * matching object in the copy, while those that point outside stay as they are. Behaviours on
 * active objects wake before the call returns, and the Marker log shows what each could see at
 * that moment. Component types must be registered before a prefab is loaded or a component copied.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace ml::test {
namespace {

class InstantiateTest : public ::testing::Test {
 protected:
  // Runs before each test, so registering the same types again has to be accepted. assets_ is
  // already constructed by now, but no prefab has been loaded from it yet.
  void SetUp() override {
    RegisterEngineComponents();
    RegisterTestComponents();
    Marker::AwakeLog().clear();
  }
  // The path is relative to o, with slashes between generations. Returns null when it leads
  // nowhere, so callers can assert on the result.
  static SceneObject* Child(SceneObject* o, const char* path) {
    Transform* t = o->GetTransform().Find(path);
    return t ? &t->GetSceneObject() : nullptr;
  }
  // Declared before assets_, so it is constructed first and destroyed last.
  Runtime runtime_;
  Assets assets_{FixtureDir("content")};
};

TEST_F(InstantiateTest, RemapsReferencesInsideTheCloneAndKeepsOutsideOnes) {
  SceneObject* outside = SceneObject::Create("Outside");
  SceneObject* tmpl = runtime_.GetWorld().CreateTemplateObject("T");
  SceneObject* tmplChild = runtime_.GetWorld().CreateTemplateObject("C", &tmpl->GetTransform());
  auto* m = tmpl->AddComponent<Marker>();
  // One reference leaves the tree and the next stays inside it. _points mixes both kinds, so its
  // elements have to be remapped one by one.
  m->_target = outside;
  m->_point = &tmplChild->GetTransform();
  m->_points = {&tmplChild->GetTransform(), &outside->GetTransform()};
  m->_entries = {Entry{"e", 2, Flavor::Sour}};

  SceneObject* copy = Instantiate(Prefab::FromTemplate(tmpl));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Name(), "T(Clone)");
  EXPECT_FALSE(copy->IsTemplate());
  auto* cm = copy->GetComponent<Marker>();
  SceneObject* copyChild = Child(copy, "C");
  ASSERT_TRUE(cm && copyChild);
  EXPECT_NE(cm, m);
  EXPECT_EQ(cm->_target.Get(), outside);
  EXPECT_EQ(cm->_point.Get(), &copyChild->GetTransform());
  EXPECT_EQ(cm->_points[0].Get(), &copyChild->GetTransform());
  EXPECT_EQ(cm->_points[1].Get(), &outside->GetTransform());
  ASSERT_EQ(cm->_entries.size(), 1u);
  EXPECT_EQ(cm->_entries[0]._flavor, Flavor::Sour);
  // The template is untouched.
  EXPECT_EQ(m->_point.Get(), &tmplChild->GetTransform());
}

TEST_F(InstantiateTest, EveryObjectIsWiredBeforeTheFirstAwakeWhichRunsInsideTheCall) {
  SceneObject* copy = Instantiate(assets_.FindPrefab("Gate"));
  ASSERT_TRUE(copy);
  // A reference to the one log, so the entry added further down shows up without fetching it
  // again.
  const auto& log = Marker::AwakeLog();
  // Root and Exit woke; Hidden is inactive and waits for its activation.
  ASSERT_EQ(log.size(), 2u);
  // Root and Exit are each other's peer. If each object woke as soon as its own fields were
  // copied, the first to wake would see a peer still at its defaults.
  for (const Marker::Seen& s : log) {
    EXPECT_TRUE(s.peerSet) << s.object;
    EXPECT_TRUE(s.peerValueSet) << s.object << " saw its peer before the peer's fields were copied";
  }
  EXPECT_EQ(log[0].object, "Gate(Clone)");
  EXPECT_TRUE(log[0].targetSet);

  auto* rootMarker = copy->GetComponent<Marker>();
  EXPECT_EQ(rootMarker->_target.Get(), Child(copy, "Exit"));
  // Awake has already run inside Instantiate, but the start waits for the next frame.
  EXPECT_FALSE(rootMarker->IsStarted());
  runtime_.RunFrames(1);
  EXPECT_TRUE(rootMarker->IsStarted());

  Child(copy, "Hidden")->SetActive(true);
  // No frame has run since SetActive, so Awake must have run inside that call.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].object, "Hidden");
  EXPECT_TRUE(log[2].targetSet);
}

TEST_F(InstantiateTest, PlacesTheCopyUnderAParentOrAtAWorldPose) {
  Prefab gate = assets_.FindPrefab("Gate");
  SceneObject* holder = SceneObject::Create("Holder");
  holder->GetTransform().SetPosition({10, 0, 0});

  SceneObject* local = Instantiate(gate, &holder->GetTransform());
  EXPECT_EQ(local->GetTransform().Parent(), &holder->GetTransform());
  // The template's own position is kept as a local one, so in the world it adds to the holder's:
  // (10, 0, 0) + (0, 0, 5) = (10, 0, 5).
  EXPECT_EQ(local->GetTransform().LocalPosition(), Vec3(0, 0, 5));
  EXPECT_EQ(local->GetTransform().Position(), Vec3(10, 0, 5));

  const Quat turn = Quat::Euler(0, 45, 0);
  SceneObject* placed = Instantiate(gate, Vec3(1, 2, 3), turn, &holder->GetTransform());
  // A pose passed in is a world pose even with a parent: under the holder at x = 10 the local x
  // has to become -9. The scale is not part of the pose and still comes from the template.
  EXPECT_EQ(placed->GetTransform().Position(), Vec3(1, 2, 3));
  EXPECT_NEAR(Quat::Dot(placed->GetTransform().Rotation(), turn), 1.f, 1e-5f);
  EXPECT_EQ(placed->GetTransform().LocalScale(), Vec3(2, 2, 2));
}

TEST_F(InstantiateTest, ClonesLiveObjectsAndComponentsTheSameWay) {
  SceneObject* first = Instantiate(assets_.FindPrefab("stage/Course"));
  ASSERT_TRUE(first);
  first->GetComponent<Marker>()->_value = 99;  // live state is what gets copied

  SceneObject* second = Instantiate(first);
  auto* m = second->GetComponent<Marker>();
  EXPECT_EQ(m->_value, 99);
  // The source is itself a wired copy, so these references must lead into second and not back into
  // first.
  EXPECT_EQ(m->_target.Get(), Child(second, "Second/Exit"));
  EXPECT_EQ(m->_peer.Get(), Child(second, "First")->GetComponent<Marker>());

  Marker* exitMarker = Child(first, "First/Exit")->GetComponent<Marker>();
  // Given a component, Instantiate copies the object it sits on and returns the matching component
  // of the copy.
  Marker* copied = Instantiate(exitMarker);
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->GetSceneObject().Name(), "Exit(Clone)");
  EXPECT_EQ(copied->_value, 8);
  // Its "@" peer was outside the cloned subtree: kept.
  EXPECT_EQ(copied->_peer.Get(), exitMarker->_peer.Get());
}

TEST_F(InstantiateTest, FaultsAreLoggedAndNamed) {
  EXPECT_EQ(Instantiate(Prefab{}), nullptr);
  // The cast names the pointer type and so picks the overload; a bare nullptr would not say which
  // one is meant.
  EXPECT_EQ(Instantiate(static_cast<SceneObject*>(nullptr)), nullptr);
  SceneObject* tmpl = runtime_.GetWorld().CreateTemplateObject("Odd");
  // Added before Marker on purpose: skipping this component must not cost the ones after it.
  tmpl->AddComponent<Unregistered>();
  tmpl->AddComponent<Marker>();
  SceneObject* copy = Instantiate(Prefab::FromTemplate(tmpl));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
  EXPECT_TRUE(copy->GetComponent<Marker>());

  std::string text;
  // Joined into one text, so the checks do not depend on which line holds a message or on their
  // order.
  for (const auto& line : runtime_.Headless()->LogLines()) text += line.text + "\n";
  EXPECT_NE(text.find("Instantiate: the template is empty"), std::string::npos) << text;
  EXPECT_NE(text.find("Unregistered"), std::string::npos) << text;
  EXPECT_NE(text.find("is not registered; not copied"), std::string::npos) << text;
}

}  // namespace
}  // namespace ml::test
