/*
 * Checks that preferences keep their types, reach disk only on Save, and recover from a corrupt
 * file. A second Preferences opened on the same path serves as the view of what is really stored.
 * The tests through Preferences::Current() depend on which platform is current.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  std::filesystem::path File() const { return platform.DataDir() / "prefs.json"; }
};

TEST_F(PreferencesTest, ValuesKeepTheirTypeAcrossASave) {
  {
    Preferences prefs(File());
    prefs.SetInt("volume", 7);
    prefs.SetFloat("sensitivity", 2.f);
    prefs.SetString("name", "Zoë");
    ASSERT_TRUE(prefs.Save());
  }
  const Preferences again(File());
  EXPECT_EQ(again.GetInt("volume"), 7);
  // JSON could write 2.0 as a plain 2, which would come back as an integer and make GetFloat
  // return its default.
  EXPECT_FLOAT_EQ(again.GetFloat("sensitivity"), 2.f) << "a whole float stays a float";
  EXPECT_EQ(again.GetString("name"), "Zoë");
  // Read with another type: the default.
  EXPECT_EQ(again.GetInt("name", -1), -1);
  // volume was stored as the integer 7, and numbers are not converted between types either.
  EXPECT_FLOAT_EQ(again.GetFloat("volume", -1.f), -1.f);
  EXPECT_EQ(again.GetString("volume", "none"), "none");
  EXPECT_EQ(again.GetInt("absent", 3), 3);
}

TEST_F(PreferencesTest, UnsavedChangesDoNotReachStorage) {
  Preferences prefs(File());
  prefs.SetInt("a", 1);
  EXPECT_TRUE(prefs.HasKey("a"));
  EXPECT_FALSE(Preferences(File()).HasKey("a"));
  prefs.DeleteKey("a");
  EXPECT_FALSE(prefs.HasKey("a"));
}

TEST_F(PreferencesTest, DeleteAllWipesMemoryAndStorageAtOnce) {
  Preferences& prefs = Preferences::Current();
  EXPECT_EQ(prefs.File(), File());
  prefs.SetInt("a", 1);
  prefs.SetString("b", "x");
  ASSERT_TRUE(prefs.Save());
  // No Save follows, so the file has to be gone through this call alone.
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_FALSE(Preferences(File()).HasKey("a"));
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  test::WriteText(File(), "not json");
  const Preferences prefs(File());
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(test::ReadText(File().string() + ".bad"), "not json");
}

TEST(PreferencesCurrentTest, FollowsTheCurrentPlatformsDataFolder) {
  HeadlessPlatform first;
  Preferences::Current().SetInt("a", 1);
  // The first platform is still alive, but the newer one takes over, and the key set under the
  // first must not carry across.
  HeadlessPlatform second;
  EXPECT_EQ(Preferences::Current().File(), second.DataDir() / "prefs.json");
  EXPECT_FALSE(Preferences::Current().HasKey("a"));
}

}  // namespace
}  // namespace ml
