/*
 * Checks how GameSetting loads its group of settings and picks the normal or creative variant of
 * each kind from the general setting's switch. The loaded settings are static state shared by all
 * tests, so the fixture unloads them before and after each one. Tests write a temporary asset
 * folder, open it, call LoadSettings and then compare what the accessors return with direct loads;
 * the last test runs the same load over the shipped configuration.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/reflect/Diagnostics.h"
#include "game/config/GameSetting.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

// Holds both variants of each switched kind, so a wrong choice shows up as a wrong object and not
// as a failed load.
constexpr const char* ALL_RESOURCES[] = {"GeneralSetting",
                                         "LevelSetting",
                                         "LevelSettingCreative",
                                         "BiomeSetting",
                                         "CharacterSetting",
                                         "CharacterSettingCreative",
                                         "CountrySetting",
                                         "SkinSetting",
                                         "SkinSettingCreative",
                                         "IncrementalsSetting",
                                         "IncrementalsSettingCreative"};

// Gives {"_isCreative": true} or {"_isCreative": false}, the one field these tests need to steer
// the choice.
std::string General(bool creative) { return std::string(R"({"_isCreative": )") + (creative ? "true" : "false") + "}"; }

// Every resource present (as an empty record) except `skip`.
void WriteAll(test::TempAssets& folder, bool creative, std::string_view skip = {}) {
  // The creative flag changes only GeneralSetting; all other records are "{}" in both cases.
  for (const char* name : ALL_RESOURCES) {
    if (name == skip) continue;
    folder.Config(name, std::string_view(name) == "GeneralSetting" ? General(creative) : "{}");
  }
}

class GameSettingTest : public ::testing::Test {
 protected:
  void SetUp() override { GameSetting::Unload(); }
  void TearDown() override { GameSetting::Unload(); }
  HeadlessPlatform platform;
};

TEST_F(GameSettingTest, CreativeSwitchPicksTheVariantOfEachKind) {
  for (const bool creative : {false, true}) {
    SCOPED_TRACE(creative ? "creative" : "production");
    // SetUp runs once per test, not per loop pass, so the second pass has to drop the first pass's
    // settings itself.
    GameSetting::Unload();
    test::TempAssets folder;
    WriteAll(folder, creative);
    folder.Open();
    ASSERT_TRUE(GameSetting::LoadSettings());

    EXPECT_EQ(GameSetting::Level(), creative ? LevelSetting::LoadCreative() : LevelSetting::Load());
    EXPECT_EQ(GameSetting::Character(), creative ? CharacterSetting::LoadCreative() : CharacterSetting::Load());
    EXPECT_EQ(GameSetting::Skin(), creative ? SkinSetting::LoadCreative() : SkinSetting::Load());
    EXPECT_EQ(GameSetting::Incrementals(),
              creative ? IncrementalsSetting::LoadCreative() : IncrementalsSetting::Load());
    // Both files hold the same empty record, so only object identity separates them. If the two
    // loads shared one object, the comparisons above would pass whichever variant was picked.
    EXPECT_NE(LevelSetting::Load(), LevelSetting::LoadCreative());
    EXPECT_EQ(GameSetting::Biome(), BiomeSetting::Load());
    EXPECT_EQ(GameSetting::Country(), CountrySetting::Load());
  }
}

TEST_F(GameSettingTest, GeneralBeforeLoadSettingsIsReadOnTheSpotAndNotKept) {
  test::TempAssets production;
  WriteAll(production, false);
  production.Open();
  ASSERT_TRUE(GameSetting::General());
  EXPECT_FALSE(GameSetting::General()->IsCreative());
  EXPECT_FALSE(GameSetting::IsLoaded());
  {
    // This folder lives only inside the block, while the checks after it still expect the creative
    // value, so they can only be answered from what LoadSettings stored.
    test::TempAssets creative;
    WriteAll(creative, true);
    creative.Open();
    EXPECT_TRUE(GameSetting::General()->IsCreative()) << "nothing was stored by the earlier read";
    ASSERT_TRUE(GameSetting::LoadSettings());
  }
  EXPECT_TRUE(GameSetting::IsLoaded());
  EXPECT_TRUE(GameSetting::General()->IsCreative()) << "LoadSettings stored the general setting";
}

TEST_F(GameSettingTest, MissingAssetFailsTheLoadAndIsNamed) {
  test::TempAssets folder;
  // The creative switch is on, so leaving out the creative skin file hits a resource that this
  // load really asks for.
  WriteAll(folder, true, "SkinSettingCreative");
  folder.Open();
  EXPECT_FALSE(GameSetting::LoadSettings());
  EXPECT_EQ(GameSetting::Skin(), nullptr);
  EXPECT_NE(GameSetting::Level(), nullptr) << "the other assets still load";
  EXPECT_GE(test::CountLogLines(platform, "config/SkinSettingCreative.json"), 1);
}

TEST_F(GameSettingTest, ShippedConfigurationLoadsWithoutFieldFaults) {
  Assets shipped(platform.AssetDir());
  ASSERT_TRUE(GameSetting::LoadSettings());
  for (const ContentIssue& issue : shipped.Issues().Issues()) {
    // rfind with position 0 is a starts-with test: only issues from files under config/ are judged
    // here.
    if (issue.file.rfind("config/", 0) != 0) continue;
    // Templates, materials and sprites are authored separately; those
    // references are the validator's to check.
    const bool unresolvedReference = issue.message.rfind("no prefab", 0) == 0 ||
                                     issue.message.rfind("no material", 0) == 0 ||
                                     issue.message.rfind("no sprite", 0) == 0;
    EXPECT_TRUE(unresolvedReference) << issue.ToString();
  }
  // This is whichever variant the shipped switch selects, while the next line loads the creative
  // one by name.
  const auto production = GameSetting::Level();
  const auto creative = LevelSetting::LoadCreative();
  for (const auto& level : {production, creative}) {
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->StageChips().empty());
    EXPECT_FALSE(level->ShopAreas().empty());
  }
}

}  // namespace
}  // namespace ml
