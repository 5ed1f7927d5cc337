/*
 * Checks how materials store their state and how renderers share or copy them. A renderer's slot
 * holds a shared material until Material or Materials is called; that call puts a copy in the slot
 * and later calls return the same one. SharedMaterial reads the slot without copying, so the order
 * of these calls decides what a test sees. The renderer tests need a live engine or runtime for
 * their scene objects.
 */
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"

namespace ml {
namespace {

// A negative queue means the shader's own, whichever negative number it is: -7 on Standard gives
// 2000. An unknown shader also gives 2000.
TEST(Material, RenderQueueFallsBackToTheShadersQueue) {
  struct Case {
    const char* shader;
    int set;
    int expected;
  };
  const Case cases[] = {
      {"Standard", Material::QUEUE_FROM_SHADER, 2000},
      {"Standard", 3000, 3000},
      {"Standard", -7, 2000},
      {"Skybox/Gradient", Material::QUEUE_FROM_SHADER, 1000},
      {"Unlit/Transparent", Material::QUEUE_FROM_SHADER, 3000},
      {"SomethingUnknown", Material::QUEUE_FROM_SHADER, 2000},
  };
  for (const Case& c : cases) {
    Material m(c.shader);
    // Sets another queue first, so that a fallback case shows the earlier value is really dropped.
    m.SetRenderQueue(2450);
    m.SetRenderQueue(c.set);
    EXPECT_EQ(m.RenderQueue(), c.expected) << c.shader << " set " << c.set;
  }
}

TEST(Material, StandardStartsWithItsPropertiesAndUnknownOnesReadAsZero) {
  Material m;
  EXPECT_TRUE(m.HasProperty("_Mode"));
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_TRUE(m.HasProperty("_MainTex"));
  EXPECT_EQ(m.Color(), Color::White());
  EXPECT_FLOAT_EQ(m.GetFloat("_SrcBlend"), 1.f);
  EXPECT_FLOAT_EQ(m.GetFloat("_ZWrite"), 1.f);
  // Reading a missing property is no error: it gives zero or the clear colour, so HasProperty is
  // the way to tell missing from zero.
  EXPECT_FALSE(m.HasProperty("_Nope"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Nope"), 0.f);
  EXPECT_EQ(m.GetColor("_Nope"), Color::Clear());
}

TEST(Material, TagsAndKeywords) {
  Material m;
  EXPECT_EQ(m.GetTag("RenderType", false, "fallback"), "fallback");
  m.SetOverrideTag("RenderType", "Transparent");
  EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
  m.SetOverrideTag("RenderType", "");
  EXPECT_EQ(m.GetTag("RenderType"), "");

  m.EnableKeyword("_ALPHABLEND_ON");
  // Keywords behave as a set: enabling one twice keeps one entry, and a single disable removes it.
  m.EnableKeyword("_ALPHABLEND_ON");
  EXPECT_EQ(m.ShaderKeywords().size(), 1u);
  m.DisableKeyword("_ALPHABLEND_ON");
  EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
}

// The copy takes over colour, queue and keywords under a new id and a name with a suffix. Each
// kind of state is then changed on the copy and read back from the source, which would show
// anything the two still share.
TEST(Material, CopyIsAnIndependentInstance) {
  auto source = Material::Create("Pile", Color::Green());
  source->SetFloat("_Glossiness", 0.2f);
  source->EnableKeyword("_ALPHATEST_ON");
  source->SetOverrideTag("RenderType", "TransparentCutout");
  source->SetRenderQueue(2450);

  auto copy = source->Instantiate();
  EXPECT_EQ(copy->Name(), "Pile (Instance)");
  EXPECT_NE(copy->InstanceId(), source->InstanceId());
  EXPECT_EQ(copy->Color(), Color::Green());
  EXPECT_EQ(copy->RenderQueue(), 2450);
  EXPECT_TRUE(copy->IsKeywordEnabled("_ALPHATEST_ON"));

  copy->SetColor(Color::Red());
  copy->SetFloat("_Glossiness", 0.9f);
  copy->DisableKeyword("_ALPHATEST_ON");
  copy->SetOverrideTag("RenderType", "");
  copy->SetRenderQueue(-1);
  EXPECT_EQ(source->Color(), Color::Green());
  EXPECT_FLOAT_EQ(source->GetFloat("_Glossiness"), 0.2f);
  EXPECT_TRUE(source->IsKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_EQ(source->GetTag("RenderType"), "TransparentCutout");
  EXPECT_EQ(source->RenderQueue(), 2450);
}

// The platform is declared first, so it is there before the engine starts and until after it is
// gone.
class RendererMaterials : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  Engine engine;
};

TEST_F(RendererMaterials, MaterialsGiveTheRendererItsOwnCopiesOnce) {
  auto shared = Material::Create("Ground", Color::Yellow());
  auto* a = SceneObject::Create("a")->AddComponent<MeshRenderer>("box", shared);
  auto* b = SceneObject::Create("b")->AddComponent<MeshRenderer>("box", shared);

  EXPECT_EQ(a->SharedMaterial(), shared);
  const auto own = a->Material();
  ASSERT_NE(own, shared);
  EXPECT_EQ(a->Material(), own) << "second access returns the same instance";
  // The copy now sits in the slot, so from here on SharedMaterial no longer gives the material
  // passed in.
  EXPECT_EQ(a->SharedMaterial(), own) << "the copy replaced the shared slot";

  own->SetColor(Color::Red());
  EXPECT_EQ(shared->Color(), Color::Yellow());
  // The other renderer never asked for its own copy, so it still holds the shared one.
  EXPECT_EQ(b->SharedMaterial(), shared);

  // A newly assigned material is shared until the next access copies it.
  auto biome = Material::Create("Blue", Color::Blue());
  a->SetMaterial(biome);
  // Has to be read before Material is called below, since that call replaces the slot with a copy.
  EXPECT_EQ(a->SharedMaterial(), biome);
  EXPECT_NE(a->Material(), biome);
  EXPECT_EQ(biome->Color(), Color::Blue());
}

TEST_F(RendererMaterials, EverySlotIsCopiedAndEmptySlotsStayEmpty) {
  auto m1 = Material::Create("1"), m2 = Material::Create("2");
  auto* r = SceneObject::Create("r")->AddComponent<SkinnedMeshRenderer>();
  // With no slots at all the answer is null, and no material is made up.
  EXPECT_EQ(r->Material(), nullptr);
  r->SetSharedMaterials({m1, nullptr, m2});
  // One call copies each filled slot. Empty slots keep their place, so indices still match the
  // list that was set.
  const auto& own = r->Materials();
  ASSERT_EQ(own.size(), 3u);
  EXPECT_NE(own[0], m1);
  EXPECT_EQ(own[1], nullptr);
  EXPECT_NE(own[2], m2);
  EXPECT_EQ(own[2]->Name(), "2 (Instance)");
}

TEST_F(RendererMaterials, OnlyEnabledRenderersOnActiveObjectsAreListed) {
  auto* o = SceneObject::Create("o");
  auto* r = o->AddComponent<MeshRenderer>("sphere");
  // Fetches the list anew on each call, so every check sees the current state.
  auto listed = [&] {
    const auto& all = Renderer::ActiveRenderers();
    return std::find(all.begin(), all.end(), r) != all.end();
  };
  EXPECT_TRUE(listed());
  r->SetEnabled(false);
  EXPECT_FALSE(listed());
  r->SetEnabled(true);
  o->SetActive(false);
  EXPECT_FALSE(listed());
  // Active again before it is destroyed, so the empty list at the end is due to the destruction
  // and not to the object being inactive.
  o->SetActive(true);
  Destroy(o);
  // The list is checked only after a frame has run, which gives Destroy the chance to take effect.
  engine.RunFrames(1);
  EXPECT_TRUE(Renderer::ActiveRenderers().empty());
}

// Cloning copies the slots as they stand. A copy the original had already made for itself is
// therefore shared by both until the clone asks for its own.
TEST(RendererClone, CloneKeepsMeshAndSlotsButSharesEvenTheOriginalsOwnCopies) {
  Runtime runtime;
  auto shared = Material::Create("Ground");
  auto* original = SceneObject::Create("a")->AddComponent<MeshRenderer>("box", shared);
  original->SetCastsBlobShadow(true);
  original->SetBlobShadowSize(1.5f);
  // Called before cloning, so that the slot to be cloned holds the original's own copy.
  const auto own = original->Material();
  // Nobody calls Material on this second renderer, so its clone must still point to the first
  // shared material.
  auto* skinned = original->GetSceneObject().AddComponent<SkinnedMeshRenderer>(Mesh::Primitive("capsule"), shared);

  SceneObject* clone = Instantiate(&original->GetSceneObject());
  auto* copy = clone->GetComponent<MeshRenderer>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Mesh(), original->Mesh());
  EXPECT_TRUE(copy->CastsBlobShadow());
  EXPECT_FLOAT_EQ(copy->BlobShadowSize(), 1.5f);
  // Checked before the clone's own Material call, which would replace the slot.
  EXPECT_EQ(copy->SharedMaterial(), own);
  EXPECT_NE(copy->Material(), own) << "the clone makes its own copy on first access";
  auto* skinnedCopy = clone->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skinnedCopy, nullptr);
  EXPECT_EQ(skinnedCopy->SharedMesh(), skinned->SharedMesh());
  EXPECT_EQ(skinnedCopy->SharedMaterial(), shared);
}

}  // namespace
}  // namespace ml
