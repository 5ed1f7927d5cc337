/*
 * Checks two tree operations of SceneObjectExtensions on small hand-built hierarchies. The first
 * test sets the trigger flag from the root and then clears it from the child, so it shows both how
 * far down a call reaches and that it does not climb. The second clones an object with a parent
 * and then a root, and compares parent, local placement, components and children with the source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "game/core/SceneObjectExtensions.h"

namespace ml {
namespace {

class SceneObjectExtensionsTest : public ::testing::Test {
 protected:
  Runtime runtime;
};

TEST_F(SceneObjectExtensionsTest, TriggerFlagsReachTheFirstColliderOfEachShapeDownTheTree) {
  SceneObject* root = SceneObject::Create("root");
  auto* firstBox = root->AddComponent<BoxCollider>();
  auto* secondBox = root->AddComponent<BoxCollider>();
  auto* capsule = root->AddComponent<CapsuleCollider>();
  SceneObject* child = SceneObject::Create("child", &root->GetTransform());
  auto* sphere = child->AddComponent<SphereCollider>();
  SceneObject* grandChild = SceneObject::Create("grandchild", &child->GetTransform());
  // The box added below hangs two levels down on an inactive object, so reaching it proves both
  // the depth and the disregard of the active state.
  grandChild->SetActive(false);  // inactive objects are set too
  auto* deepBox = grandChild->AddComponent<BoxCollider>();

  SceneObjectExtensions::SetTriggerCollidersRecursively(*root, true);
  for (const Collider* c : std::vector<const Collider*>{firstBox, capsule, sphere, deepBox})
    EXPECT_TRUE(c->IsTrigger());
  EXPECT_FALSE(secondBox->IsTrigger()) << "a second box on the same object is left alone";

  // Starting at the child clears the sphere and the deep box, while the root's box keeps the flag
  // from the first call.
  SceneObjectExtensions::SetTriggerCollidersRecursively(*child, false);
  EXPECT_FALSE(sphere->IsTrigger());
  EXPECT_FALSE(deepBox->IsTrigger());
  EXPECT_TRUE(firstBox->IsTrigger()) << "objects above the one given are not touched";
}

TEST_F(SceneObjectExtensionsTest, CloneIsASiblingWithTheSourcesLocalPlacementAndParts) {
  SceneObject* parent = SceneObject::Create("parent");
  // The offset makes the source's local position differ from its world position, so a copy that
  // took the wrong one would fail the check.
  parent->GetTransform().SetPosition({10, 0, 0});
  SceneObject* source = SceneObject::Create("pile", &parent->GetTransform());
  Transform& t = source->GetTransform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalRotation(Quat::Euler({0, 90, 0}));
  t.SetLocalScale({2, 2, 2});
  source->AddComponent<BoxCollider>()->SetSize({1, 2, 3});
  SceneObject::Create("band", &t);

  SceneObject* copy = SceneObjectExtensions::Clone(*source);
  // The fatal form ends the test here, before a null copy is dereferenced.
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, source);
  const Transform& c = copy->GetTransform();
  EXPECT_EQ(c.Parent(), &parent->GetTransform());
  EXPECT_EQ(c.LocalPosition(), t.LocalPosition());
  EXPECT_EQ(c.LocalScale(), t.LocalScale());
  EXPECT_EQ(c.LocalRotation(), t.LocalRotation());
  ASSERT_NE(copy->GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->Size(), (Vec3{1, 2, 3}));
  // The single child is the copy of the band, so children come along with the components.
  EXPECT_EQ(c.ChildCount(), 1);

  SceneObject* rootCopy = SceneObjectExtensions::Clone(*parent);
  ASSERT_NE(rootCopy, nullptr);
  EXPECT_EQ(rootCopy->GetTransform().Parent(), nullptr) << "a root's copy is a root";
  // Without a parent, local and world position are the same, so the copy stands at the source's
  // place.
  EXPECT_EQ(rootCopy->GetTransform().Position(), (Vec3{10, 0, 0}));
}

}  // namespace
}  // namespace ml
