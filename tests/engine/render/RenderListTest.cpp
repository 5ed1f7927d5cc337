/*
 * Exercises the step that turns the renderers of a world into sorted, batched draw data for one
 * camera. Tests place objects, call Build and then read batches, instances, counts and blob
 * shadows from the list. A batch is a run of neighbouring instances, given by a first index and a
 * count. Build reads the world, the camera and the global quality level as they stand at that
 * moment, so changes show up after the next Build.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderList.h"

namespace ml {
namespace {

// A camera at the origin looking along +Z, and helpers to place objects.
class RenderListTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  Engine engine;
  Camera* camera = nullptr;
  RenderList list;

  void SetUp() override {
    auto* o = SceneObject::Create("cam");
    o->SetTag("MainCamera");
    camera = o->AddComponent<Camera>();
    // The visibility test depends on this distance: its boxes at 99.8 and 150 are placed relative
    // to it.
    camera->SetFarClipPlane(100);
  }
  // The quality level is static state, so a level chosen by one test would otherwise carry over
  // into the next.
  void TearDown() override { QualitySettings::Reset(); }

  MeshRenderer* Place(const char* mesh, Vec3 at, std::shared_ptr<Material> m) {
    auto* o = SceneObject::Create(mesh);
    o->GetTransform().SetPosition(at);
    return o->AddComponent<MeshRenderer>(mesh, std::move(m));
  }
  void Build() { list.Build(*camera, &engine.GetWorld()); }
};

TEST_F(RenderListTest, OpaqueObjectsBatchByMeshAndStateWhateverTheirColour) {
  for (int i = 0; i < 30; ++i) {
    // Each box gets a material of its own with a slightly different green, from 1 down to 0.71, so
    // the boxes can share a batch only if colour is kept out of the batch key.
    Place("box", {float(i % 5), 0, 10.f + i}, Material::Create("pile", Color(0, 1.f - i * 0.01f, 0)));
    Place("sphere", {0, 1, 10.f + i}, Material::Create("coin", Color::Yellow()));
  }
  Build();
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_EQ(list.VisibleCount(), 60);
  for (const DrawBatch& b : list.Batches()) {
    // The instances of a batch occupy the half-open range from first to first + count.
    EXPECT_EQ(b.count, 30u);
    // Front to back inside a batch.
    for (uint32_t i = b.first + 1; i < b.first + b.count; ++i)
      EXPECT_LE(list.Instances()[i - 1].distance, list.Instances()[i].distance);
  }
  // Per-instance colour survives batching.
  EXPECT_EQ(list.Instances()[list.Batches()[0].first].color.b, 0.f);
}

TEST_F(RenderListTest, QueuesOrderOpaqueThenTransparentBackToFront) {
  auto glass = [] {
    auto m = Material::Create("glass", Color(1, 1, 1, 0.5f));
    m->SetFloat("_SrcBlend", 5);
    m->SetFloat("_DstBlend", 10);
    m->SetFloat("_ZWrite", 0);
    // The same queue for each pane leaves distance as the deciding order among them.
    m->SetRenderQueue(3000);
    return m;
  };
  auto cutout = Material::Create("leaf");
  cutout->EnableKeyword("_ALPHATEST_ON");
  cutout->SetRenderQueue(2450);
  // Placed at 20, 40 and 30, in neither ascending nor descending order, so the expected 40, 30, 20
  // must come from sorting and not from insertion. Each call to glass() builds a separate
  // material.
  Place("quad", {0, 0, 20}, glass());
  Place("quad", {0, 0, 40}, glass());
  Place("quad", {0, 0, 30}, glass());
  Place("box", {0, 0, 50}, cutout);
  // The wall is farther away than the cutout, 60 against 50, yet is expected first: the queue
  // outranks distance. It also shows that a material without an explicit queue lands in 2000.
  Place("box", {0, 0, 60}, Material::Create("wall"));
  Build();

  std::vector<std::pair<int, float>> order;  // queue, distance
  for (const DrawBatch& b : list.Batches())
    for (uint32_t i = b.first; i < b.first + b.count; ++i) order.push_back({b.queue, list.Instances()[i].distance});
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order[0].first, 2000);
  EXPECT_EQ(order[1].first, 2450);
  EXPECT_EQ(order[2], std::make_pair(3000, 40.f));
  EXPECT_EQ(order[3], std::make_pair(3000, 30.f));
  EXPECT_EQ(order[4], std::make_pair(3000, 20.f));
  // Separate glass instances of equal state still share one call.
  EXPECT_EQ(list.Batches().back().count, 3u);
  EXPECT_TRUE(list.Batches().back().state.Blends());
  EXPECT_FALSE(list.Batches().back().state.zWrite);
  EXPECT_TRUE(list.Batches()[1].state.alphaTest);
}

TEST_F(RenderListTest, OnlyWhatTheCameraCanSeeIsListed) {
  auto m = Material::Create("m");
  Place("box", {0, 0, 10}, m);                     // seen
  Place("box", {0, 0, -10}, m);                    // behind
  Place("box", {0, 0, 150}, m);                    // past the far clip
  Place("box", {200, 0, 10}, m);                   // outside the side planes
  Place("box", {0, 0, 99.8f}, m);                  // straddles the far clip
  Place("box", {0, 0, 20}, m)->SetEnabled(false);  // disabled
  Place("box", {0, 0, 30}, m)->GetSceneObject().SetLayer(5);
  // Clears bit 5 and leaves the other 31 layers visible, which hides just the box moved to layer
  // 5.
  camera->SetCullingMask(~(1u << 5));
  Build();
  // The boxes at 10 and 99.8 are visible. Those behind, past the far clip and off to the side
  // count as culled, while the disabled and the masked one appear in neither number: 2 + 3 of the
  // 7 placed.
  EXPECT_EQ(list.VisibleCount(), 2);
  EXPECT_EQ(list.CulledCount(), 3);
}

TEST_F(RenderListTest, MissingMaterialDrawsInTheErrorColour) {
  Place("box", {0, 0, 10}, nullptr);
  Build();
  ASSERT_EQ(list.VisibleCount(), 1);
  EXPECT_EQ(list.Instances()[0].color, RenderList::MISSING_MATERIAL_COLOR);
}

// A blended surface faded to alpha 0 changes no pixel and is left out; one
// that still adds colour or writes depth is drawn.
TEST_F(RenderListTest, SurfacesFadedOutToNothingAreLeftOut) {
  // One blend setup with its expected outcome. Alpha 0 is not enough by itself: with factors 1 and
  // 1 the surface still adds its colour and stays listed, whereas 5 and 1 scale it by alpha and it
  // drops out.
  struct Case {
    const char* what;
    float src, dst, zWrite;
    bool premultiply;
    float alpha;
    bool listed;
  } cases[] = {
      {"faded (Fade mode)", 5, 10, 0, false, 0.f, false},
      {"fading, not yet out", 5, 10, 0, false, 0.01f, true},
      {"premultiplied, faded", 1, 10, 0, true, 0.f, false},
      {"additive by alpha, faded", 5, 1, 0, false, 0.f, false},
      {"additive, not by alpha", 1, 1, 0, false, 0.f, true},
      {"writes depth", 5, 10, 1, false, 0.f, true},
      {"opaque", 1, 0, 1, false, 0.f, true},
  };
  for (const Case& c : cases) {
    auto m = Material::Create("flash", Color(1, 1, 1, c.alpha));
    m->SetFloat("_SrcBlend", c.src);
    m->SetFloat("_DstBlend", c.dst);
    m->SetFloat("_ZWrite", c.zWrite);
    if (c.premultiply) m->EnableKeyword("_ALPHAPREMULTIPLY_ON");
    // Even the opaque case goes into this queue, so the result depends on blend state, keyword and
    // alpha, not on the queue.
    m->SetRenderQueue(3000);
    MeshRenderer* r = Place("quad", {0, 0, 10}, m);
    Build();
    EXPECT_EQ(list.VisibleCount(), c.listed ? 1 : 0) << c.what;
    // Removes the quad before the next case; otherwise a listed one would still be counted in the
    // following Build.
    engine.GetWorld().DestroyImmediate(&r->GetSceneObject());
  }
}

TEST_F(RenderListTest, BlobShadowsSitUnderFlaggedObjectsWhenTheQualityAllows) {
  auto* pile = Place("box", {2, 0.5f, 10}, Material::Create("pile"));
  pile->SetCastsBlobShadow(true);
  Place("box", {0, 0.5f, 12}, Material::Create("other"));
  // Has to come before Build, which decides by the current level whether shadows are collected.
  QualitySettings::SetQualityLevel(2);
  Build();
  ASSERT_EQ(list.BlobShadows().size(), 1u);
  const BlobShadow& s = list.BlobShadows()[0];
  EXPECT_NEAR(s.position.x, 2.f, 1e-5f);
  // The shadow keeps the object's x but not its height: the box is centred at y 0.5 while the
  // shadow lies just above 0.
  EXPECT_NEAR(s.position.y, 0.02f, 1e-5f);
  EXPECT_GT(s.size, 1.f);
  EXPECT_EQ(list.DrawCallEstimate(true), 1 + 1 + 1);

  QualitySettings::SetQualityLevel(0);
  // Rebuilding the same list must also drop the shadow gathered by the earlier Build.
  Build();
  EXPECT_TRUE(list.BlobShadows().empty());
}

}  // namespace
}  // namespace ml
