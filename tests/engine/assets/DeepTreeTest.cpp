#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/BoundedJson.h"
#include "engine/runtime/Runtime.h"

namespace ml::test {
namespace {

namespace fs = std::filesystem;

// One object per generation, each the only child of the one before.
std::string Chain(size_t generations, const std::string& name = "Link", const std::string& tip = R"({"name": "Tip"})") {
  std::string s;
  for (size_t i = 0; i < generations; ++i) s += R"({"name": ")" + name + R"(", "children": [)";
  s += tip;
  for (size_t i = 0; i < generations; ++i) s += "]}";
  return s;
}

class DeepTreeTest : public ::testing::Test {
 protected:
  DeepTreeTest() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("moneylane-deep-tree-" + std::to_string(rd()));
    fs::create_directories(root_ / "prefabs");
  }
  ~DeepTreeTest() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Prefab(const std::string& name, const std::string& json) {
    std::ofstream(root_ / "prefabs" / (name + ".json"), std::ios::binary) << json;
  }
  fs::path root_;
  Runtime runtime_;
};

TEST_F(DeepTreeTest, AHostileChainIsALoadErrorNamingTheFile) {
  Prefab("Deep", Chain(10000));
  Assets assets(root_);
  EXPECT_EQ(assets.FindPrefab("Deep").Root(), nullptr);
  EXPECT_NE(assets.Issues().ToString().find("prefabs/Deep.json"), std::string::npos) << assets.Issues().ToString();
  EXPECT_NE(assets.Issues().ToString().find("nested deeper than 128 levels"), std::string::npos);
}

TEST_F(DeepTreeTest, TheDeepestAllowedChainLoadsWhole) {
  constexpr size_t GENERATIONS = MAX_JSON_DEPTH / 2 - 2;  // two JSON levels each, just under the limit
  Prefab("Long", Chain(GENERATIONS));
  Assets assets(root_);
  SceneObject* root = assets.FindPrefab("Long").Root();
  ASSERT_NE(root, nullptr) << assets.Issues().ToString();
  std::string path;
  for (size_t i = 1; i < GENERATIONS; ++i) path += "Link/";
  EXPECT_NE(root->GetTransform().Find(path + "Tip"), nullptr);
}

// Every object's path sits in the messages about it; with whole names the
// paths of one chain would add up to depth² × name length.
TEST_F(DeepTreeTest, LongNamesAreShortenedInMessagePaths) {
  constexpr size_t GENERATIONS = 60;
  Prefab("Wide", Chain(GENERATIONS, std::string(10000, 'n'), R"({"name": "Tip", "tag": 5})"));
  Assets assets(root_);
  ASSERT_NE(assets.FindPrefab("Wide").Root(), nullptr);
  const ContentIssue* tag = assets.Issues().Find("expected string");
  ASSERT_NE(tag, nullptr) << assets.Issues().ToString().substr(0, 500);
  EXPECT_LT(tag->field.size(), GENERATIONS * 100);
  EXPECT_EQ(tag->field.substr(tag->field.size() - 8), "/Tip.tag");
}

// Each file is shallow, but each instances the next: loading recurses once
// per file, and each template held a copy of the rest of the chain (5000
// files took 5 GB).
TEST_F(DeepTreeTest, AChainOfInstancesAcrossFilesStopsAtTheNestingLimit) {
  constexpr int FILES = 200;
  for (int i = 0; i < FILES; ++i)
    Prefab("P" + std::to_string(i), R"({"name": "A", "children": [{"prefab": "P)" + std::to_string(i + 1) + R"("}]})");
  Prefab("P" + std::to_string(FILES), R"({"name": "End"})");
  Assets assets(root_);
  SceneObject* root = assets.FindPrefab("P0").Root();
  ASSERT_NE(root, nullptr);
  const ContentIssue* deep = assets.Issues().Find("instances nest deeper than 8 files");
  ASSERT_NE(deep, nullptr) << assets.Issues().ToString().substr(0, 500);
  EXPECT_EQ(deep->file, "prefabs/P8.json");
  size_t objects = 0;
  root->Walk([&objects](const SceneObject&) { return ++objects > 0; });
  EXPECT_EQ(objects, 8u);
}

// The most both limits let through: every file as deep as it may be, each
// instancing the next. It loads, and so do the walks over it.
TEST_F(DeepTreeTest, TheDeepestAllowedContentLoadsAndIsWalked) {
  constexpr int GENERATIONS = MAX_JSON_DEPTH / 2 - 2;
  constexpr int FILES = Assets::MAX_INSTANCE_NESTING;
  for (int i = 0; i < FILES; ++i) {
    const std::string next =
        i + 1 < FILES ? R"({"prefab": "Q)" + std::to_string(i + 1) + R"("})" : R"({"name": "End"})";
    Prefab("Q" + std::to_string(i), Chain(GENERATIONS, "Link", next));
  }
  Assets assets(root_);
  SceneObject* root = assets.FindPrefab("Q0").Root();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(assets.Issues().HasErrors()) << assets.Issues().ToString().substr(0, 500);
  size_t objects = 0;
  root->Walk([&objects](const SceneObject&) { return ++objects > 0; });
  EXPECT_EQ(objects, static_cast<size_t>(FILES * GENERATIONS + 1));
}

}  // namespace
}  // namespace ml::test
