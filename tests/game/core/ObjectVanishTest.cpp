/*
 * Drives ObjectVanish frame by frame and looks at the alpha of the renderers and at whether the
 * object survives. Vanish takes the fade time, the delay before it and whether to destroy at the
 * end. The frame counts rest on 60 frames a second. The fixture's object has a renderer on itself
 * and one on a child, both using one shared material.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/core/ObjectVanish.h"

namespace ml {
namespace {

class ObjectVanishTest : public ::testing::Test {
 protected:
  Runtime runtime;
  std::shared_ptr<Material> shared = Material::Create("Pile", Color(0, 1, 0, 1));

  SceneObject* MakeObject() {
    auto* o = SceneObject::Create("pile");
    o->AddComponent<MeshRenderer>("box", shared);
    auto* child = SceneObject::Create("band", &o->GetTransform());
    child->AddComponent<MeshRenderer>("box", shared);
    return o;
  }
};

TEST_F(ObjectVanishTest, FadesOwnInstancesAfterTheDelayAndDestroys) {
  SceneObject* o = MakeObject();
  // The handle reads false after the destruction, when the raw pointer o may no longer be used.
  Ref<SceneObject> ref(o);
  auto* vanish = o->AddComponent<ObjectVanish>();
  vanish->Vanish(0.5f, 0.25f, true);
  runtime.RunFrames(14);
  auto* renderer = o->GetComponent<MeshRenderer>();
  EXPECT_FLOAT_EQ(renderer->SharedMaterial()->Color().a, 1.f);  // not started yet
  // One frame completes the 0.25 s delay (14 + 1 = 15 frames), 30 cover the 0.5 s fade, and after
  // one more the object must be gone.
  runtime.RunFrames(1 + 30 + 1);
  EXPECT_FALSE(ref);
  EXPECT_FLOAT_EQ(shared->Color().a, 1.f);  // the shared source material is untouched
}

TEST_F(ObjectVanishTest, WithoutDestroyStaysTransparentInFadeMode) {
  SceneObject* o = MakeObject();
  o->AddComponent<ObjectVanish>()->Vanish(0.2f, 0, false);
  // The 0.2 s fade needs 12 frames, so 20 leave a margin in which the object must stay
  // transparent.
  runtime.RunFrames(20);
  for (auto* r : o->GetComponentsInChildren<MeshRenderer>()) {
    auto m = r->Material();
    EXPECT_FLOAT_EQ(m->Color().a, 0.f);
    EXPECT_TRUE(m->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(m->RenderQueue(), 3000);
  }
}

TEST_F(ObjectVanishTest, ZeroDurationIsTransparentAtTheNextTweenUpdate) {
  SceneObject* o = MakeObject();
  o->AddComponent<ObjectVanish>()->Vanish(0, 0, false);
  runtime.RunFrames(2);  // the wait ends in frame 1; the tween jumps in frame 2
  EXPECT_FLOAT_EQ(o->GetComponent<MeshRenderer>()->Material()->Color().a, 0.f);
}

TEST_F(ObjectVanishTest, NothingToFadeMeansNoDestruction) {
  auto* o = SceneObject::Create("empty");
  auto* hidden = SceneObject::Create("hidden", &o->GetTransform());
  hidden->AddComponent<MeshRenderer>("box", shared);
  // The only renderer in the tree is now inactive and does not count as something to fade, so the
  // destroy flag has no effect either.
  hidden->SetActive(false);
  Ref<SceneObject> ref(o);
  o->AddComponent<ObjectVanish>()->Vanish(0.1f, 0, true);
  runtime.RunFrames(30);
  EXPECT_TRUE(ref);
}

TEST_F(ObjectVanishTest, DeactivationDuringTheDelayCancels) {
  SceneObject* o = MakeObject();
  o->AddComponent<ObjectVanish>()->Vanish(0.1f, 0.5f, true);
  Ref<SceneObject> ref(o);
  // Five frames lie well within the 0.5 s delay, which takes 30.
  runtime.RunFrames(5);
  o->SetActive(false);
  // Delay and fade together would need 36 frames, so a vanish that was still running would have
  // finished by now.
  runtime.RunFrames(60);
  o->SetActive(true);
  EXPECT_TRUE(ref);
  EXPECT_FLOAT_EQ(o->GetComponent<MeshRenderer>()->SharedMaterial()->Color().a, 1.f);
}

}  // namespace
}  // namespace ml
