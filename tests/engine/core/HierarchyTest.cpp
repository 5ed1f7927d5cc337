/*
 * Checks the scene object tree through a running engine: transforms that follow their parents,
 * component and tag searches, references that outlive their object, and the queue of changed
 * transforms. Many checks come in pairs, before and after a change of parent, active flag, tag or
 * lifetime, because results that are cached or indexed must follow such changes. Objects are made
 * with the static SceneObject::Create, while templates and the change queue are reached through
 * the engine's world.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml {
namespace {

class Marker : public Behaviour {};
class Other : public Behaviour {};
// Final types are matched by their type record, the others by dynamic_cast.
class Leaf final : public Behaviour {};
// Base is not final, so a search for it has to find the final Derived through the dynamic_cast
// path.
class Base : public Behaviour {};
class Derived final : public Base {};

void ExpectVec(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class HierarchyTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the platform exists for the
  // engine's whole life.
  HeadlessPlatform platform;
  Engine engine;
};

TEST_F(HierarchyTest, WorldFrameFollowsParents) {
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b", &a->GetTransform());
  a->GetTransform().SetLocalPosition({1, 0, 0});
  a->GetTransform().SetLocalRotation(Quat::Euler(0, 90, 0));
  a->GetTransform().SetLocalScale({2, 2, 2});
  b->GetTransform().SetLocalPosition({0, 0, 1});
  // +Z of a turned 90° about Y points along +X; scaled by 2.
  ExpectVec(b->GetTransform().Position(), {3, 0, 0});
  ExpectVec(b->GetTransform().Forward(), {1, 0, 0});
  ExpectVec(b->GetTransform().LossyScale(), {2, 2, 2});
  // Moving the parent afterwards moves the cached child too.
  a->GetTransform().SetPosition({0, 5, 0});
  // The child's offset from its parent is still (2, 0, 0) in world space, now added to (0, 5, 0).
  ExpectVec(b->GetTransform().Position(), {2, 5, 0});
  // World setters round-trip through the parent.
  b->GetTransform().SetPosition({0, 5, 4});
  // The new world offset is (0, 0, 4). Undoing the 90° turn maps world +Z to local -X, and undoing
  // the scale of 2 halves it, giving (-2, 0, 0).
  ExpectVec(b->GetTransform().LocalPosition(), {-2, 0, 0});
  ExpectVec(b->GetTransform().InverseTransformPoint(b->GetTransform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(HierarchyTest, ReparentKeepsOrResetsWorldFrame) {
  auto* a = SceneObject::Create("a");
  a->GetTransform().SetPosition({10, 0, 0});
  a->GetTransform().SetRotation(Quat::Euler(0, 45, 0));
  auto* b = SceneObject::Create("b");
  b->GetTransform().SetPosition({1, 2, 3});
  // With true the world position is kept, so the local one has to be worked out again from the
  // moved and turned parent. With false, as for c below, the local position is kept and the world
  // one changes.
  b->GetTransform().SetParent(&a->GetTransform(), true);
  ExpectVec(b->GetTransform().Position(), {1, 2, 3});
  auto* c = SceneObject::Create("c");
  c->GetTransform().SetLocalPosition({1, 0, 0});
  c->GetTransform().SetParent(&a->GetTransform(), false);
  ExpectVec(c->GetTransform().LocalPosition(), {1, 0, 0});
  EXPECT_EQ(a->GetTransform().ChildCount(), 2);
  EXPECT_EQ(a->GetTransform().Find("c"), &c->GetTransform());
  // A cycle is refused.
  a->GetTransform().SetParent(&c->GetTransform());
  // c is already a child of a, so accepting the call would make a its own ancestor; a stays a root
  // instead.
  EXPECT_EQ(a->GetTransform().Parent(), nullptr);
  // b was attached first and stood at index 0 until this call.
  c->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(a->GetTransform().GetChild(0), &c->GetTransform());
}

TEST_F(HierarchyTest, ComponentSearchesHonourActiveFlags) {
  auto* root = SceneObject::Create("root");
  auto* mid = SceneObject::Create("mid", &root->GetTransform());
  auto* leaf = SceneObject::Create("leaf", &mid->GetTransform());
  auto* m = leaf->AddComponent<Marker>();
  root->AddComponent<Other>();
  // Only mid is switched off. The leaf's own flag is untouched, yet it counts as inactive because
  // an ancestor is.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
  EXPECT_TRUE(root->GetComponentsInChildren<Marker>().empty());
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
  EXPECT_EQ(leaf->GetComponentInParent<Other>(true), root->GetComponent<Other>());
  // The upward search starts from an inactive object and still succeeds without the flag, since
  // root, which holds the component, is active.
  EXPECT_EQ(leaf->GetComponentInParent<Other>(), root->GetComponent<Other>());
  EXPECT_EQ(SceneObject::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(SceneObject::FindObjectOfType<Marker>(true), m);
  mid->SetActive(true);
  // Switching mid back on is enough to make the leaf's component visible again.
  EXPECT_EQ(SceneObject::FindObjectOfType<Marker>(), m);
  EXPECT_EQ(root->GetComponent<Transform>(), &root->GetTransform());
}

TEST_F(HierarchyTest, FinalTypesAreFoundExactlyThroughAddingAndDestroying) {
  auto* o = SceneObject::Create("o");
  EXPECT_EQ(o->GetComponent<Leaf>(), nullptr);
  auto* d = o->AddComponent<Derived>();
  auto* first = o->AddComponent<Leaf>();
  auto* second = o->AddComponent<Leaf>();
  EXPECT_EQ(o->GetComponent<Derived>(), d);
  EXPECT_EQ(o->GetComponent<Base>(), d) << "a final type is still found as its base";
  EXPECT_EQ(o->GetComponent<Leaf>(), first);
  EXPECT_EQ(o->GetComponents<Leaf>().size(), 2u);

  // Destroy does not free the component at once: the pointer is still used further down, in
  // DestroyImmediate. Lookups must skip it from this moment on.
  Destroy(first);
  EXPECT_EQ(o->GetComponent<Leaf>(), second) << "a component being destroyed is passed over";
  DestroyImmediate(second);
  DestroyImmediate(d);
  // The first Leaf still awaits destruction here, so this also shows that a pending component is
  // not returned when no other is left.
  EXPECT_EQ(o->GetComponent<Leaf>(), nullptr);
  EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(o->GetComponent<Base>(), nullptr);
  DestroyImmediate(first);
  EXPECT_FALSE(o->MayHoldExactly(typeid(Derived))) << "the filter forgets removed types";

  auto* again = o->AddComponent<Derived>();
  EXPECT_EQ(o->GetComponent<Derived>(), again);
  // Adding the type again must register it in the filter again, or an exact lookup relying on it
  // could miss the component.
  EXPECT_TRUE(o->MayHoldExactly(typeid(Derived)));
}

TEST_F(HierarchyTest, FindByTagSkipsInactiveObjects) {
  auto* a = SceneObject::Create("a");
  a->SetTag("Player");
  auto* b = SceneObject::Create("b");
  b->SetTag("Player");
  a->SetActive(false);
  // a was created and tagged first, so only its inactive state lets b be the answer.
  EXPECT_EQ(SceneObject::FindWithTag("Player"), b);
  EXPECT_EQ(SceneObject::FindObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(SceneObject::FindWithTag("Finish"), nullptr);
}

// Searches by tag find what a walk over the loaded scenes would meet first,
// whatever order the objects were tagged in; retagged, template and
// destroyed objects drop out.
TEST_F(HierarchyTest, FindByTagKeepsTheWalkOrder) {
  auto* first = SceneObject::Create("first");
  auto* deep = SceneObject::Create("deep", &SceneObject::Create("mid", &first->GetTransform())->GetTransform());
  auto* sibling = SceneObject::Create("sibling", &first->GetTransform());
  auto* later = SceneObject::Create("later");
  auto* kept = SceneObject::Create("kept");
  DontDestroyOnLoad(kept);
  auto* afterKept = SceneObject::Create("afterKept");
  SceneObject* templ = engine.GetWorld().CreateTemplateObject("template");
  // Tagged in an order unlike the walk, so an index that merely kept tagging order would fail.
  for (SceneObject* o : {kept, later, sibling, templ, afterKept, deep}) o->SetTag("Player");
  // Children come before the next root, depth first, so deep precedes sibling. The kept object
  // comes last although it was created before afterKept, and the template is absent.
  const std::vector<SceneObject*> walkOrder = {deep, sibling, later, afterKept, kept};
  EXPECT_EQ(SceneObject::FindObjectsWithTag("Player"), walkOrder);
  EXPECT_EQ(SceneObject::FindWithTag("Player"), deep);

  deep->SetTag("Finish");
  EXPECT_EQ(SceneObject::FindWithTag("Player"), sibling);
  EXPECT_EQ(SceneObject::FindWithTag("Finish"), deep);
  // Destroying the root takes deep and sibling with it, which empties "Finish" and moves the first
  // "Player" on to later.
  DestroyImmediate(first);
  EXPECT_EQ(SceneObject::FindWithTag("Player"), later);
  EXPECT_EQ(SceneObject::FindWithTag("Finish"), nullptr);
  later->SetTag(std::string(SceneObject::UNTAGGED));
  EXPECT_EQ(SceneObject::FindWithTag("Player"), afterKept);
  // Untagged objects can be searched for as well; first and mid, which were never tagged, are
  // already destroyed.
  EXPECT_EQ(SceneObject::FindWithTag(SceneObject::UNTAGGED), later);
}

TEST_F(HierarchyTest, RefReadsNoneAfterDestructionEvenIfTheSlotIsReused) {
  auto* a = SceneObject::Create("a");
  Ref<SceneObject> ref(a);
  DestroyImmediate(a);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  auto* b = SceneObject::Create("b");  // likely takes the freed slot
  // Even if b now sits at the address a had, the old reference must not come back to life and
  // point at b.
  EXPECT_FALSE(ref);
  // A fresh reference to b is valid, so the empty one above is due to its own lost target.
  EXPECT_TRUE(Ref<SceneObject>(b));
}

TEST_F(HierarchyTest, ChangeTrackingQueuesEachMovedTransformOnce) {
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b", &a->GetTransform());
  // Only b is tracked, so moving its parent must report b and not a.
  b->GetTransform().SetChangeTracking(true);
  (void)b->GetTransform().Position();
  // The first take throws away whatever the setup queued, so the counts below come from the moves
  // alone.
  World& w = engine.GetWorld();
  (void)w.TakeChangedTransforms();
  a->GetTransform().SetPosition({1, 0, 0});
  a->GetTransform().SetPosition({2, 0, 0});
  auto changed = w.TakeChangedTransforms();
  // Two moves of the parent before a take still give one entry.
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], &b->GetTransform());
  EXPECT_TRUE(w.TakeChangedTransforms().empty());
  a->GetTransform().SetPosition({3, 0, 0});
  // Taking the list also rearms the transform: the next move queues it again, though the test has
  // not read its position in between.
  EXPECT_EQ(w.TakeChangedTransforms().size(), 1u);
}

}  // namespace
}  // namespace ml
