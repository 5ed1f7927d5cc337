/*
 * Checks how StageGenerator builds a course: a start area, a number of randomly drawn chips, then
 * a shop area. Piece and Level produce the JSON for prefabs and level settings, SetUp writes the
 * prefabs, and Generator writes the settings, loads everything and returns a configured generator.
 * The tests then call GenerateRandom and read the placed StageChip objects back from the scene,
 * along with the saved shop index and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/loop/Random.h"
#include "engine/runtime/Runtime.h"
#include "game/config/SaveDataManager.h"
#include "game/core/Logger.h"
#include "game/stage/StageGenerator.h"
#include "tests/game/stage/StageTestSupport.h"

namespace ml {
namespace {

// A piece whose root sits at `rootPos` with `rootRot` and whose exit is
// `exitZ` ahead of the root, in the root's frame.
std::string Piece(const std::string& name, float exitZ, const std::string& rootPos = "[0,0,0]",
                  const std::string& rootRot = "[0,0,0]") {
  // Entrance has no transform and so sits on the root, while Exit lies exitZ ahead of it.
  // Piece("A", 20) therefore makes a piece whose exit is 20 m from its entrance.
  return R"({"name":")" + name + R"(","transform":{"position":)" + rootPos + R"(,"rotation":)" + rootRot +
         R"(},"components":[{"type":"StageChip","_entrancePoint":"@Entrance","_exitPoint":"@Exit"}],)"
         R"("children":[{"name":"Entrance"},{"name":"Exit","transform":{"position":[0,0,)" +
         std::to_string(exitZ) + "]}}]}";
}

// Builds the LevelSetting record; the comma goes before every entry but the first, so an empty
// list stays valid JSON. Level({"A", "B"}, 1) lists prefab:stage/A and prefab:stage/B as chips and
// prefab:stage/Shop0 as the only shop. SetUp writes Shop0 to Shop2, so more than three shops would
// name prefabs that do not exist.
std::string Level(const std::vector<std::string>& chips, int shops = 3) {
  std::string json = R"({"_stageStartArea":"prefab:stage/Start","_stageChips":[)";
  for (size_t i = 0; i < chips.size(); ++i) json += (i ? ",\"prefab:stage/" : "\"prefab:stage/") + chips[i] + "\"";
  json += R"(],"_shopAreas":[)";
  for (int i = 0; i < shops; ++i)
    json += (i ? ",\"prefab:stage/Shop" : "\"prefab:stage/Shop") + std::to_string(i) + "\"";
  return json + "]}";
}

class StageGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_.Prefab("stage/Start", Piece("Start", 10));
    content_.Prefab("stage/A", Piece("A", 20));
    content_.Prefab("stage/B", Piece("B", 25));
    content_.Prefab("stage/Offset", Piece("Offset", 20, "[0,0,5]"));
    content_.Prefab("stage/Turned", Piece("Turned", 20, "[0,0,0]", "[0,90,0]"));
    // Has an Exit child but no StageChip component, so it loads as a prefab yet cannot be chained.
    content_.Prefab("stage/NoChip", R"({"name":"NoChip","children":[{"name":"Exit"}]})");
    for (int i = 0; i < 3; ++i)
      content_.Prefab("stage/Shop" + std::to_string(i), Piece("Shop" + std::to_string(i), 30));
    SceneObject::Create("Save")->AddComponent<SaveDataManager>();
  }

  // Removes the pieces of the last course.
  void ClearCourse() {
    // Destroyed at once because Pieces searches the whole scene and would otherwise mix the old
    // course into the next one. The Stage objects holding the generators stay, which lets a test
    // reuse its generator.
    for (StageChip* c : SceneObject::FindObjectsOfType<StageChip>())
      runtime_.GetWorld().DestroyImmediate(&c->GetSceneObject());
  }

  // May be called repeatedly in one test: Config appends a record and Open uses the last one of a
  // given name, so the newest chip list wins. Each call reloads the registry and adds another
  // Stage object, so use the reference returned last.
  StageGenerator& Generator(const std::vector<std::string>& chips, int iterations, int shops = 3) {
    content_.Config("LevelSetting", Level(chips, shops));
    EXPECT_TRUE(content_.Open());
    auto* g = SceneObject::Create("Stage")->AddComponent<StageGenerator>();
    g->SetChipIterationNum(iterations);
    return *g;
  }

  // The placed pieces in creation order, as (root name, world position).
  static std::vector<std::pair<std::string, Vec3>> Pieces() {
    std::vector<std::pair<std::string, Vec3>> out;
    for (StageChip* c : SceneObject::FindObjectsOfType<StageChip>())
      out.emplace_back(c->GetSceneObject().Name(), c->GetTransform().Position());
    return out;
  }

  static void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }

  // Returns a reference into the live save record, so a test can set the index as well as read it.
  int32_t& ShopIndex() { return SaveDataManager::Instance()->Data().CurrentShopIndex; }
  int Logged(std::string_view needle) { return test::CountLogLines(*runtime_.Headless(), needle); }

  // Declared before content_ so that it is built first and destroyed last; the content's registry
  // goes away while the runtime still exists.
  Runtime runtime_;
  test::StageContent content_;
  Logger::ScopedBuildType development_{true};
};

TEST_F(StageGeneratorTest, ChainsEachPieceAtThePreviousExitAndKeepsTemplateOffsetsAndRotations) {
  struct Case {
    const char* chip;
    std::vector<Vec3> positions;  // start, two chips, shop
  };
  // The start's exit is at z = 10. With A the next roots follow at 10, 10 + 20 = 30 and 30 + 20 =
  // 50. With Offset the first chip lands at 10 + 5 = 15 and exits at 35, the second lands at 40
  // and exits at 60, where the shop, having no offset, stands.
  const Case cases[] = {
      {"A", {{0, 0, 0}, {0, 0, 10}, {0, 0, 30}, {0, 0, 50}}},
      // Stored 5 m ahead of its root: every copy lands 5 m past the exit.
      {"Offset", {{0, 0, 0}, {0, 0, 15}, {0, 0, 40}, {0, 0, 60}}},
      // Turned right: its exit points along +x, and so does the course.
      {"Turned", {{0, 0, 0}, {0, 0, 10}, {20, 0, 10}, {40, 0, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chip);
    ClearCourse();
    StageGenerator& g = Generator({c.chip}, 2);
    g.GenerateRandom();
    const auto pieces = Pieces();
    // Start, two chips and the shop; stopping here on a mismatch keeps the indexing below in
    // range.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].first, "Start(Clone)");
    EXPECT_EQ(pieces[1].first, std::string(c.chip) + "(Clone)");
    EXPECT_EQ(pieces[3].first, "Shop0(Clone)");
    for (size_t i = 0; i < 4; ++i) ExpectNear(pieces[i].second, c.positions[i]);
    const std::string turned = "Turned";
    for (StageChip* chip : SceneObject::FindObjectsOfType<StageChip>()) {
      const bool isTurned = chip->GetSceneObject().Name() == turned + "(Clone)";
      // Rotations do not add up along the course: the second Turned piece is at 90 degrees, not
      // 180, and the shop after it is back at 0.
      EXPECT_NEAR(chip->GetTransform().EulerAngles().y, isTurned ? 90.f : 0.f, 1e-3f);
      EXPECT_EQ(chip->GetTransform().Parent(), nullptr);
    }
    EXPECT_EQ(g.LastGeneratedStageChip()->GetSceneObject().Name(), "Shop0(Clone)");
  }
}

TEST_F(StageGeneratorTest, CallbackRunsOnceAfterTheShopIsPlacedAndIsOptional) {
  StageGenerator& g = Generator({"A"}, 0);
  int calls = 0;
  // The count is checked right after the call without running a frame, so the callback has to run
  // before GenerateRandom returns. A failed ASSERT inside the lambda leaves only the lambda.
  g.GenerateRandom([&] {
    ++calls;
    ASSERT_TRUE(g.LastGeneratedStageChip());
    EXPECT_EQ(g.LastGeneratedStageChip()->GetSceneObject().Name(), "Shop0(Clone)");
    // No course chips: the shop sits right at the start area's exit.
    ExpectNear(g.LastGeneratedStageChip()->GetTransform().Position(), {0, 0, 10});
  });
  EXPECT_EQ(calls, 1);

  ClearCourse();
  g.GenerateRandom();
  EXPECT_EQ(Pieces().size(), 2u) << "without a callback the course is built all the same";
}

TEST_F(StageGeneratorTest, ChoosesTheSavedShopAreaAndWrapsAnIndexOutsideTheList) {
  struct Case {
    int32_t saved;
    const char* shop;
    int32_t savedAfter;
    bool warned;
  };
  // 0 and 2 are the ends of the three-shop list, 3 and -1 lie just outside it. An outside index
  // falls back to 0 rather than wrapping by remainder, since -1 gives Shop0 and not Shop2.
  for (const Case& c : {Case{0, "Shop0", 0, false}, Case{2, "Shop2", 2, false}, Case{3, "Shop0", 0, true},
                        Case{-1, "Shop0", 0, true}}) {
    SCOPED_TRACE(c.saved);
    ClearCourse();
    StageGenerator& g = Generator({"A"}, 1);
    ShopIndex() = c.saved;
    // The log keeps lines from earlier cases, so only the difference counts.
    const int before = Logged("saved shop index");
    g.GenerateRandom();
    EXPECT_EQ(g.LastGeneratedStageChip()->GetSceneObject().Name(), std::string(c.shop) + "(Clone)");
    // The fallback is written back to the save, while a valid index is left as it was; generating
    // does not advance it.
    EXPECT_EQ(ShopIndex(), c.savedAfter);
    EXPECT_EQ(Logged("saved shop index") - before, c.warned ? 1 : 0);
  }
}

TEST_F(StageGeneratorTest, EmptyChipListSkipsTheCourseChipsWithAWarning) {
  StageGenerator& g = Generator({}, 4);
  int calls = 0;
  g.GenerateRandom([&] { ++calls; });
  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 2u);
  ExpectNear(pieces[1].second, {0, 0, 10});
  EXPECT_EQ(calls, 1);
  // One warning for the whole course, not one for each of the four iterations.
  EXPECT_EQ(Logged("lists no course chips"), 1);
}

TEST_F(StageGeneratorTest, ATemplateWithoutStageChipIsLeftOutAndNamed) {
  StageGenerator& g = Generator({"NoChip"}, 2);
  g.GenerateRandom();
  EXPECT_EQ(Pieces().size(), 2u);
  EXPECT_EQ(SceneObject::Find("NoChip(Clone)"), nullptr);
  // Logged once per draw, so two iterations give two lines.
  EXPECT_EQ(Logged("'stage/NoChip' has no StageChip"), 2);
}

TEST_F(StageGeneratorTest, DrawsEveryChipIndependentlyFromTheSharedGenerator) {
  StageGenerator& g = Generator({"A", "B"}, 40);
  // Seeded after the setup and directly before generating, so nothing else can draw numbers in
  // between.
  Random::InitState(7);
  g.GenerateRandom();
  const auto first = Pieces();
  int a = 0, b = 0;
  // Skips the start area at index 0 and the shop at the end, leaving the 40 drawn chips.
  for (size_t i = 1; i + 1 < first.size(); ++i) (first[i].first == "A(Clone)" ? a : b)++;
  EXPECT_EQ(a + b, 40);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);

  // The same seed repeats the same course.
  ClearCourse();
  Random::InitState(7);
  g.GenerateRandom();
  const auto second = Pieces();
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i].first, first[i].first);
}

}  // namespace
}  // namespace ml
