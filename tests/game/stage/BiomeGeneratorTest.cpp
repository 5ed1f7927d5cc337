/*
 * Tests how the biome generator picks a biome and applies it to fog, sky, scenery and ground. Each
 * test writes small JSON settings and prefabs, opens them and creates a generator, which applies a
 * first biome at once; StageLoaded then makes it choose again. The chosen biome is process-wide
 * state, and BiomeChanged tells the ground pieces to repaint from it. The schedule is tested
 * through GetBiomeInfo alone, without a generator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Random.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"
#include "game/core/InGameEvents.h"
#include "game/stage/BiomeGenerator.h"
#include "game/stage/GroundChip.h"
#include "tests/game/stage/StageTestSupport.h"

namespace ml {
namespace {

// The position in this array is the biome number used throughout, and FOGS and the scenery
// children follow the same order.
const char* const BIOMES[] = {"YellowGround", "BlueGround", "WhiteGround", "WhiteGround2"};
// Four different colours, so fog taken from the wrong entry cannot pass as right.
const char* const FOGS[] = {"#ff0000ff", "#00ff00ff", "#0000ffff", "#ffffffff"};

// Material names come from the biome's name: Entry(1) gives the fog #00ff00ff and the sky
// material:Sky_BlueGround. SetUp registers materials under the same names, so the two must change
// together.
std::string Entry(int biome) {
  const std::string n = BIOMES[biome];
  return R"({"_biome":")" + n + R"(","_fogColor":")" + FOGS[biome] + R"(","_skyBoxMat":"material:Sky_)" + n +
         R"(","_groundSurfaceMat":"material:Ground_)" + n + R"(","_groundEdgeMat":"material:Edge_)" + n + "\"}";
}

// Entries may repeat and stand in any order, as {0, 1, 1, 1} does. The order is pasted in as raw
// JSON, so it must be the text of an array; by default it is empty.
std::string Catalogue(const std::vector<int>& entries, const std::string& order = "[]", int interval = 1) {
  std::string list;
  for (int e : entries) list += (list.empty() ? "" : ",") + Entry(e);
  return R"({"_biomeChangeInterval":)" + std::to_string(interval) + R"(,"_biomeOrder":)" + order + R"(,"_biomes":[)" +
         list + "]}";
}

// Counts BiomeChanged, to see that each application announces itself.
struct BiomeListener final : IEventSubscribable<GameEventType> {
  int changes = 0;
  // Registration lasts as long as the object: the destructor takes the pointer off the list before
  // the listener goes out of scope.
  BiomeListener() { InGameEvents::Subscribe(this); }
  ~BiomeListener() override { InGameEvents::Dispose(this); }
  // The comparison counts as 1 or 0, so other events leave the total alone.
  void OnTriggerEvent(GameEventType e) override { changes += e == GameEventType::BiomeChanged; }
};

class BiomeGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fog and sky are global, so they are reset before and after each test to keep one test's
    // biome out of the next.
    RenderSettings::Reset();
    for (const char* n : BIOMES) {
      const std::string name = n;
      content_.Material("Sky_" + name, R"({"shader":"Skybox/Gradient"})");
      content_.Material("Ground_" + name, R"({"color":"#808080ff"})");
      content_.Material("Edge_" + name, R"({"color":"#404040ff"})");
    }
    // Ground pieces start with this material, which belongs to no biome, so an unpainted piece can
    // be recognised by name.
    content_.Material("Template", R"({"color":"#123456ff"})");
    // The names after @ refer to children of the prefab, which ties the chip to one surface mesh
    // and two edge meshes.
    content_.Prefab("stage/parts/Ground",
                    R"({"name":"Ground","components":[{"type":"GroundChip","_surfaceMesh":"@Surface",)"
                    R"("_edgeMeshes":["@EdgeL","@EdgeR"]}],"children":[)"
                    R"({"name":"Surface","components":[{"type":"MeshRenderer","_materials":["material:Template"]}]},)"
                    R"({"name":"EdgeL","components":[{"type":"MeshRenderer","_materials":["material:Template"]}]},)"
                    R"({"name":"EdgeR","components":[{"type":"MeshRenderer","_materials":["material:Template"]}]}]})");
  }
  void TearDown() override { RenderSettings::Reset(); }

  // Can be called more than once in a test to swap the catalogue, as the schedule test does.
  void Open(const std::string& catalogue, const std::string& general = "{}") {
    content_.Config("BiomeSetting", catalogue);
    content_.Config("GeneralSetting", general);
    ASSERT_TRUE(content_.Open());
  }

  // A generator whose `_environments` holds `sceneryCount` scenery sets.
  BiomeGenerator* CreateGenerator(int sceneryCount = 4) {
    std::string children;
    for (int i = 0; i < sceneryCount; ++i) children += std::string(i ? "," : "") + R"({"name":")" + BIOMES[i] + "\"}";
    // The count is part of the prefab's name, so rigs with different numbers of scenery sets do
    // not share one.
    const std::string name = "Biome" + std::to_string(sceneryCount);
    content_.Prefab(name, R"({"name":"Biome","components":[{"type":"BiomeGenerator","_environments":"@Environments"}],)"
                          R"("children":[{"name":"Environments","children":[)" +
                              children + "]}]}");
    SceneObject* rig = Instantiate(Assets::Current().FindPrefab(name));
    if (!rig) return nullptr;
    environments_ = rig->GetTransform().Find("Environments");
    return rig->GetComponent<BiomeGenerator>();
  }

  // Needs a generator made by CreateGenerator first, because environments_ is null until then.
  std::vector<bool> ActiveScenery() const {
    std::vector<bool> out;
    for (int i = 0; i < environments_->ChildCount(); ++i)
      out.push_back(environments_->GetChild(i)->GetSceneObject().ActiveSelf());
    return out;
  }

  static std::string CurrentName() {
    const BiomeInfo* info = BiomeGenerator::CurrentBiome();
    return info ? std::string(EnumName(info->Biome())) : "";
  }

  // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
  void ExpectApplied(int biome) {
    const BiomeInfo* info = BiomeGenerator::CurrentBiome();
    ASSERT_TRUE(info);
    EXPECT_EQ(CurrentName(), BIOMES[biome]);
    EXPECT_EQ(RenderSettings::FogColor(), info->FogColor());
    ASSERT_TRUE(RenderSettings::Skybox());
    EXPECT_EQ(RenderSettings::Skybox(), info->SkyBoxMat()) << "the biome's sky material itself, at once";
    EXPECT_EQ(RenderSettings::Skybox()->Name(), "Sky_" + std::string(BIOMES[biome]));
  }

  // Members are built in this order and destroyed in reverse, so the runtime exists for as long as
  // the content does.
  Runtime runtime_;
  test::StageContent content_;
  Transform* environments_ = nullptr;
};

TEST_F(BiomeGeneratorTest, StartsYellowThenAppliesTheFixedBiomeOnStageLoaded) {
  Open(Catalogue({0, 1, 2, 3}), R"({"_useFixedEnv":true,"_fixedEnv":"WhiteGround2"})");
  // Created before the generator, so it also hears the first application.
  BiomeListener listener;
  CreateGenerator();
  ExpectApplied(0);
  EXPECT_EQ(ActiveScenery(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(listener.changes, 1);

  for (int level = 0; level < 3; ++level) {
    InGameEvents::Trigger(GameEventType::StageLoaded);
    ExpectApplied(3);
    EXPECT_EQ(ActiveScenery(), (std::vector<bool>{false, false, false, true}));
  }
  // One application at the start and three loads make 4. The last two loads apply the same biome
  // again and are announced all the same.
  EXPECT_EQ(listener.changes, 4);

  InGameEvents::Trigger(GameEventType::LevelStart);
  EXPECT_EQ(listener.changes, 4) << "other events are ignored";
}

TEST_F(BiomeGeneratorTest, ACatalogueWithoutYellowFallsBackToItsFirstEntry) {
  Open(Catalogue({1}));
  CreateGenerator();
  // Blue is entry 0 of this catalogue but scenery child 1, so the active scenery follows the biome
  // and not its place in the catalogue.
  ExpectApplied(1);
  EXPECT_EQ(ActiveScenery(), (std::vector<bool>{false, true, false, false}));
  for (int i = 0; i < 5; ++i) {
    InGameEvents::Trigger(GameEventType::StageLoaded);
    ExpectApplied(1);
  }
}

TEST_F(BiomeGeneratorTest, RandomBiomeIsDrawnOverCatalogueEntries) {
  // Blue listed three times: a draw over entries favours it, a draw over
  // the enum would not.
  Open(Catalogue({0, 1, 1, 1}));
  CreateGenerator();
  // A fixed seed, set after the generator has started, gives the same draws in each run.
  Random::InitState(11);
  int blue = 0;
  constexpr int DRAWS = 400;
  for (int i = 0; i < DRAWS; ++i) {
    InGameEvents::Trigger(GameEventType::StageLoaded);
    blue += CurrentName() == "BlueGround";
  }
  // Three of the four entries are blue, so about 300 of 400 draws are expected. The bounds of 240
  // and 360 leave room for chance but shut out an even choice between the two biomes, which would
  // give about 200.
  EXPECT_GT(blue, DRAWS * 6 / 10);
  EXPECT_LT(blue, DRAWS * 9 / 10);
  EXPECT_GT(DRAWS - blue, 0) << "yellow is drawn too";
}

TEST_F(BiomeGeneratorTest, ScheduledBiomeFollowsTheOrderEveryIntervalLevels) {
  Open(Catalogue({0, 1}, R"(["YellowGround","BlueGround"])", 3));
  const char* expected[] = {"YellowGround", "YellowGround", "YellowGround", "BlueGround",  "BlueGround",
                            "BlueGround",   "YellowGround", "YellowGround", "YellowGround"};
  // The place in the order is cleared / 3, wrapped at its length of 2: 4 / 3 = 1 gives blue, and 6
  // / 3 = 2 wraps to 0, yellow again.
  for (int cleared = 0; cleared < 9; ++cleared)
    EXPECT_EQ(EnumName(BiomeGenerator::GetBiomeInfo(cleared).Biome()), expected[cleared]) << cleared;

  // A zero interval or an empty order would divide by zero; both stay safe.
  Open(Catalogue({0, 1}, R"(["BlueGround"])", 0));
  // Blue comes from the order, since the catalogue itself starts with yellow.
  EXPECT_EQ(BiomeGenerator::GetBiomeInfo(5).Biome(), Biome::BlueGround);
  Open(Catalogue({1, 0}));
  // With an empty order yellow is the answer even though blue is the first entry.
  EXPECT_EQ(BiomeGenerator::GetBiomeInfo(5).Biome(), Biome::YellowGround);
}

TEST_F(BiomeGeneratorTest, MissingSceneryChildrenLeaveNoSceneryAndTheBiomeSurvivesTheGenerator) {
  Open(Catalogue({0, 1, 2, 3}), R"({"_useFixedEnv":true,"_fixedEnv":"WhiteGround2"})");
  // The rig has scenery for biomes 0 and 1 only, while the fixed biome is number 3. The child
  // active at the start must go off with none to replace it.
  BiomeGenerator* g = CreateGenerator(2);
  InGameEvents::Trigger(GameEventType::StageLoaded);
  EXPECT_EQ(ActiveScenery(), (std::vector<bool>{false, false}));

  runtime_.GetWorld().DestroyImmediate(&g->GetSceneObject());
  EXPECT_EQ(CurrentName(), "WhiteGround2") << "the current biome is process-wide";
  // With the generator gone, this event must pass without reaching it and leave the biome as it
  // was.
  InGameEvents::Trigger(GameEventType::StageLoaded);
  EXPECT_EQ(CurrentName(), "WhiteGround2");
}

TEST_F(BiomeGeneratorTest, GroundPiecesRepaintOnBiomeChangedAndKeepTheirLookUntilThen) {
  Open(Catalogue({0, 1, 2, 3}), R"({"_useFixedEnv":true,"_fixedEnv":"BlueGround"})");
  CreateGenerator();  // yellow applied before any ground exists
  Prefab ground = Assets::Current().FindPrefab("stage/parts/Ground");
  GroundChip* a = Instantiate(ground)->GetComponent<GroundChip>();
  GroundChip* b = Instantiate(ground)->GetComponent<GroundChip>();
  // The pieces came after the first BiomeChanged, and creation alone does not paint them.
  for (GroundChip* g : {a, b}) EXPECT_EQ(g->SurfaceMesh()->SharedMaterial()->Name(), "Template");

  InGameEvents::Trigger(GameEventType::StageLoaded);
  for (GroundChip* g : {a, b}) {
    EXPECT_EQ(g->SurfaceMesh()->SharedMaterial(), BiomeGenerator::CurrentBiome()->GroundSurfaceMat());
    EXPECT_EQ(g->SurfaceMesh()->SharedMaterial()->Name(), "Ground_BlueGround");
    ASSERT_EQ(g->EdgeMeshes().size(), 2u);
    for (const auto& edge : g->EdgeMeshes()) EXPECT_EQ(edge->SharedMaterial()->Name(), "Edge_BlueGround");
  }

  // A piece destroyed before the next change is no longer a listener.
  const size_t listeners = InGameEvents::ListenerCount<GameEventType>();
  runtime_.GetWorld().DestroyImmediate(&b->GetSceneObject());
  EXPECT_EQ(InGameEvents::ListenerCount<GameEventType>(), listeners - 1);
  // This dispatch must reach the remaining piece without touching the destroyed one.
  InGameEvents::Trigger(GameEventType::BiomeChanged);
}

}  // namespace
}  // namespace ml
