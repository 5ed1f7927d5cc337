/*
 * Covers the biome, skin and country catalogues twice: first their lookup rules against small JSON
 * records written to a temporary folder, then the shipped content itself. The first fixture needs
 * its Config calls before Open and Open before any Load. The second opens the platform's own asset
 * folder and checks properties that content edits must keep, such as distinct looks, list order
 * and non-empty names.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Material.h"
#include "game/config/BiomeSetting.h"
#include "game/config/CountrySetting.h"
#include "game/config/SkinSetting.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

// Each test writes its own records into folder, so the lookups meet exactly the entries shown in
// that test.
class CatalogueTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  test::TempAssets folder;
};

TEST_F(CatalogueTest, BiomeLookupFallsBackToTheFirstEntry) {
  folder.Config("BiomeSetting", R"({"_biomes": [
      {"_biome": "BlueGround", "_fogColor": "#0000ff"},
      {"_biome": "WhiteGround2", "_fogColor": "#ffffff"},
      {"_biome": "BlueGround", "_fogColor": "#ff0000"}]})");
  folder.Config("Empty", "{}");
  folder.Open();
  const auto biomes = BiomeSetting::Load();
  ASSERT_TRUE(biomes);
  EXPECT_EQ(biomes->GetInfo(Biome::WhiteGround2).FogColor(), Color(1, 1, 1, 1));
  EXPECT_EQ(biomes->GetInfo(Biome::BlueGround).FogColor(), Color(0, 0, 1, 1)) << "first match wins";
  // YellowGround is not listed, so the answer is entry 0, whose own biome is BlueGround; a caller
  // can tell a fallback by comparing Biome() with what it asked for.
  EXPECT_EQ(biomes->GetInfo(Biome::YellowGround).Biome(), Biome::BlueGround) << "no entry: the first one";

  const auto empty = Resources::Load<BiomeSetting>("Empty");
  EXPECT_EQ(empty->GetInfo(Biome::YellowGround).SkyBoxMat(), nullptr) << "an empty catalogue does not crash";
}

TEST_F(CatalogueTest, SkinLookupsReturnTheFirstListedEntryOrNone) {
  folder.Config("SkinSetting", R"({
      "_keyboardSkins": [{"_skinType": "Pink", "_mainTextColor": "#ff0000"},
                         {"_skinType": "Pink", "_mainTextColor": "#00ff00"}],
      "_extraKeyCapSkins": [{"_skinType": "Toys"}]})");
  folder.Open();
  const auto skins = SkinSetting::Load();
  ASSERT_TRUE(skins);
  ASSERT_NE(skins->GetKeyboardSkinInfo(KeyboardSkin::Pink), nullptr);
  EXPECT_EQ(skins->GetKeyboardSkinInfo(KeyboardSkin::Pink)->MainTextColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(skins->GetKeyboardSkinInfo(KeyboardSkin::Orange1), nullptr);
  EXPECT_NE(skins->GetExtraKeyCapSkinInfo(ExtraKeyCap::Toys), nullptr);
  EXPECT_EQ(skins->GetExtraKeyCapSkinInfo(ExtraKeyCap::Food), nullptr);
}

TEST_F(CatalogueTest, RandomCountryDrawsEveryEntryFromTheSharedGenerator) {
  folder.Config("CountrySetting", R"({"_countries": [{"_name": "A"}, {"_name": "B"}, {"_name": "C"}]})");
  folder.Config("NoCountries", R"({"_countries": []})");
  folder.Open();
  const auto countries = CountrySetting::Load();
  Random::InitState(7);
  std::map<std::string, int> seen;
  // An even draw gives about 100 hits per name out of 300. The bound of 60 lies almost five
  // standard deviations lower, and the fixed seed makes every run draw the same sequence.
  for (int i = 0; i < 300; ++i) ++seen[countries->GetRandomInfo().Name()];
  EXPECT_EQ(seen.size(), 3u);
  for (const auto& [name, n] : seen) EXPECT_GT(n, 60) << name;

  // The generator is shared, so a draw made for an empty list would shift every later random
  // result; comparing the state before and after shows none was made.
  const Random::State before = Random::GetState();
  EXPECT_EQ(Resources::Load<CountrySetting>("NoCountries")->GetRandomInfo().Name(), "");
  EXPECT_EQ(Random::GetState().s0, before.s0) << "nothing drawn from an empty catalogue";
}

// The shipped catalogues: one look per biome, six skins in shop order, bots per country.
class ShippedCatalogueTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  // Declared after platform because its initialiser asks platform for the folder; members are
  // built in declaration order.
  Assets assets{platform.AssetDir()};
};

TEST_F(ShippedCatalogueTest, EveryBiomeHasItsOwnEntryAndFog) {
  const auto biomes = BiomeSetting::Load();
  ASSERT_TRUE(biomes);
  // A set drops duplicates, so four entries at the end mean four different fog colours.
  std::set<std::string> fogs;
  for (const Biome b : {Biome::YellowGround, Biome::BlueGround, Biome::WhiteGround, Biome::WhiteGround2}) {
    EXPECT_EQ(biomes->GetInfo(b).Biome(), b);
    fogs.insert(biomes->GetInfo(b).FogColor().ToHex());
  }
  EXPECT_EQ(fogs.size(), 4u);
}

TEST_F(ShippedCatalogueTest, BothSkinCataloguesListEightSkinsInOrderEachWithALookOfItsOwn) {
  for (const auto& skins : {SkinSetting::Load(), SkinSetting::LoadCreative()}) {
    ASSERT_TRUE(skins);
    ASSERT_EQ(skins->KeyboardSkins().size(), 8u);
    std::set<std::string> looks;
    for (int i = 0; i < 8; ++i) {
      const KeyboardSkinInfo& skin = skins->KeyboardSkins()[static_cast<size_t>(i)];
      // The position in the list must equal the enum value, so reordering either one alone breaks
      // this.
      EXPECT_EQ(static_cast<int>(skin.SkinType()), i);
      EXPECT_FALSE(skin.ShopUnlockedImage().IsNone()) << i;
      const SkinLook& look = skin.Look();
      // Skins without a shirt material all share the key "own", so at most one of the eight may
      // lack it if the set is to reach 8.
      looks.insert(look.ShirtMat() ? look.ShirtMat()->Color().ToHex() : "own");
      EXPECT_EQ(look.Accessory().IsNone(), i == 0) << "every skin but the first wears something on its head";
    }
    EXPECT_EQ(looks.size(), 8u) << "each skin has a shirt of its own";
  }
}

TEST_F(ShippedCatalogueTest, EveryCountryHasNamedBots) {
  const auto countries = CountrySetting::Load();
  ASSERT_TRUE(countries);
  ASSERT_FALSE(countries->Countries().empty());
  for (const CountryInfo& c : countries->Countries()) {
    EXPECT_FALSE(c.Name().empty());
    // An empty bot list would let the loop below pass without checking anything, so it stops the
    // test here.
    ASSERT_FALSE(c.PlayerBotInfo().empty()) << c.Name();
    for (const PlayerBotInfo& bot : c.PlayerBotInfo()) EXPECT_FALSE(bot.Name().empty()) << c.Name();
  }
}

}  // namespace
}  // namespace ml
