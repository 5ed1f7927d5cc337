/*
 * Checks how prefab files become template trees: loading, references, nested instances, error
 * messages, and the inspector that reads and sets fields by name. FindPrefab builds a tree on
 * first use and shares it afterwards, and references are resolved once the whole tree stands. A
 * nested instance starts as a clone of its own template, then takes the overrides of the outer
 * file. Component types must be registered before the first FindPrefab, because an unknown type
 * name is reported as an issue.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/FieldInspector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace ml::test {
namespace {

class PrefabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineComponents();
    RegisterTestComponents();
    Marker::AwakeLog().clear();
  }
  // Returns null when the path finds nothing, which lets a test assert that a child exists.
  SceneObject* Child(SceneObject* o, const char* path) {
    Transform* t = o->GetTransform().Find(path);
    return t ? &t->GetSceneObject() : nullptr;
  }
  // Must stay above assets_: members are constructed in this order and destroyed in reverse.
  Runtime runtime_;
  Assets assets_{FixtureDir("content")};
};

TEST_F(PrefabTest, LoadsADormantTreeWithReferencesResolvedAfterTheTreeIsBuilt) {
  Prefab gate = assets_.FindPrefab("Gate");
  SceneObject* root = gate.Root();
  ASSERT_TRUE(root) << assets_.Issues().ToString();
  EXPECT_TRUE(assets_.Issues().Empty()) << assets_.Issues().ToString();

  EXPECT_TRUE(root->IsTemplate());
  EXPECT_EQ(root->Tag(), "Finish");
  EXPECT_EQ(root->Layer(), 8);  // "GROUND"
  EXPECT_EQ(root->GetTransform().LocalPosition(), Vec3(0, 0, 5));
  EXPECT_EQ(root->GetTransform().LocalScale(), Vec3(2, 2, 2));
  SceneObject* exit = Child(root, "Exit");
  SceneObject* tip = Child(root, "Exit/Tip");
  ASSERT_TRUE(exit && tip);
  EXPECT_EQ(exit->Layer(), 9);
  EXPECT_FALSE(Child(root, "Hidden")->ActiveSelf());

  // "@Exit" is a child declared after the component that refers to it.
  auto* m = root->GetComponent<Marker>();
  EXPECT_EQ(m->_target.Get(), exit);
  EXPECT_EQ(m->_point.Get(), &tip->GetTransform());
  EXPECT_EQ(m->_peer.Get(), exit->GetComponent<Marker>());
  ASSERT_EQ(m->_points.size(), 3u);
  EXPECT_EQ(m->_points[0].Get(), &root->GetTransform());  // "@" = the root
  // Root and Exit refer to each other, so no order of building the objects could have both targets
  // ready in time.
  EXPECT_EQ(exit->GetComponent<Marker>()->_peer.Get(), m);

  // Templates never wake and are never found.
  EXPECT_TRUE(Marker::AwakeLog().empty());
  EXPECT_EQ(SceneObject::FindWithTag("Finish"), nullptr);
  EXPECT_EQ(SceneObject::FindObjectOfType<Marker>(true), nullptr);

  // Loaded once, shared by every handle.
  EXPECT_EQ(assets_.FindPrefab("Gate").Root(), root);
  EXPECT_EQ(assets_.FindPrefab("Gate"), gate);
}

TEST_F(PrefabTest, NestedInstancesCloneTheirTemplateWithOverrides) {
  SceneObject* course = assets_.FindPrefab("stage/Course").Root();
  ASSERT_TRUE(course);
  EXPECT_TRUE(assets_.Issues().Empty()) << assets_.Issues().ToString();
  SceneObject* first = Child(course, "First");
  SceneObject* second = Child(course, "Second");
  ASSERT_TRUE(first && second);

  // Overrides replace what they name; the rest comes from the template.
  EXPECT_EQ(first->GetTransform().LocalPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(first->GetTransform().LocalScale(), Vec3(2, 2, 2));
  EXPECT_EQ(first->Tag(), "Finish");
  // Both instances come from the same template, yet First keeps its tag and Second has its own, so
  // an override must not reach the shared template.
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(second->Tag(), "Respawn");
  // Extra joins the children that come from the template rather than replacing them: "Second/Exit"
  // is still found below.
  EXPECT_TRUE(Child(course, "Second/Extra"));
  EXPECT_TRUE(first->IsTemplate());

  // Each instance's own references point into that instance.
  auto* fm = first->GetComponent<Marker>();
  EXPECT_EQ(fm->_target.Get(), Child(course, "First/Exit"));
  EXPECT_EQ(fm->_value, 7);
  // The outer file refers into its instances by path.
  auto* cm = course->GetComponent<Marker>();
  EXPECT_EQ(cm->_target.Get(), Child(course, "Second/Exit"));
  EXPECT_EQ(cm->_peer.Get(), fm);
}

TEST_F(PrefabTest, ReportsBrokenReferencesByFileAndField) {
  // A second Assets next to assets_. It is asked directly, so its issues stay apart from those of
  // the fixture's own.
  Assets faulty(FixtureDir("faulty"));
  SceneObject* broken = faulty.FindPrefab("Broken").Root();
  ASSERT_TRUE(broken) << "the rest of the tree still loads";
  EXPECT_EQ(broken->GetComponent<Marker>()->_value, 4);
  EXPECT_FALSE(broken->GetComponent<Marker>()->_target);

  // The instance of itself is left out, which ends the recursion. The root still loads, without
  // children.
  EXPECT_FALSE(faulty.FindPrefab("Loop").Root()->GetTransform().ChildCount());
  const Diagnostics& d = faulty.Issues();
  // Faults in a field are named as object:component.field. A component of unknown type has no
  // usable type to be named by, so its index stands in.
  for (const char* expected : {
           "prefabs/Broken.json: Broken:TestMarker._target: no object at '@Nope'",
           "prefabs/Broken.json: Broken:TestMarker._peer: object '@Plain' has no TestMarker",
           "prefabs/Broken.json: Broken.components[1]: unknown component type 'NoSuchComponent'",
           "prefabs/Broken.json: Broken/GameObject.prefab: no prefab 'Missing'",
           "prefabs/Loop.json: prefab 'Loop' contains an instance of itself",
       }) {
    EXPECT_TRUE(d.Find(expected)) << "missing: " << expected << "\n" << d.ToString();
  }
  std::string error;
  // Refused for the form of the name, so the message differs from the "no prefab" of a well-formed
  // name that is not found.
  EXPECT_TRUE(faulty.FindPrefab("../content/prefabs/Gate", &error).IsNone());
  EXPECT_NE(error.find("not a valid prefab name"), std::string::npos);
}

TEST_F(PrefabTest, EngineComponentsLoadTheirFields) {
  SceneObject* pile = assets_.FindPrefab("Pile").Root();
  ASSERT_TRUE(pile);
  auto* r = pile->GetComponent<MeshRenderer>();
  ASSERT_TRUE(r);
  // Compares pointers, so the renderer must hold the shared primitive itself.
  EXPECT_EQ(r->Mesh(), Mesh::Primitive("rounded_slab"));
  EXPECT_EQ(r->TypeName(), "MeshRenderer");
}

TEST_F(PrefabTest, InspectorListsAndSetsFields) {
  SceneObject* root = assets_.FindPrefab("Gate").Root();
  auto* m = root->GetComponent<Marker>();
  const std::vector<FieldEntry> fields = InspectFields(*m);
  // Entries follow the order of Marker::Fields, so index 1 is _target and 4 is _points. A field
  // added to Marker changes this count and may shift the indices below.
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[0].name, "_value");
  EXPECT_EQ(fields[0].value, "7");
  EXPECT_EQ(fields[1].kind, FieldKind::Ref);
  // Values are given as JSON text, so a reference carries its own quotes. Its path starts at the
  // prefab's root, which is "@" alone.
  EXPECT_EQ(fields[1].value, "\"@Exit\"");
  EXPECT_EQ(fields[4].value, R"(["@","@Exit","@Exit/Tip"])");

  // This changes the shared template itself. Other tests do not see it, as each has its own
  // assets_.
  EXPECT_TRUE(SetField(*m, "_value", 42));
  EXPECT_EQ(m->_value, 42);
  Diagnostics d;
  EXPECT_FALSE(SetField(*m, "_value", "x", &d));
  EXPECT_FALSE(SetField(*m, "_nothing", 1, &d));
  // Neither the wrong type nor the unknown name may change the 42 set before.
  EXPECT_EQ(m->_value, 42);
  EXPECT_TRUE(d.Find("_nothing: no such field"));
}

}  // namespace
}  // namespace ml::test
