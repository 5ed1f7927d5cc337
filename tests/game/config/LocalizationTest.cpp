/*
 * Checks language switching, term lookup and the handling of missing tables, terms and lists. The
 * fixture writes a small locale folder, and each test builds a Localization on it and reads the
 * outcome from return values, the change event and the platform's log. The last test compares the
 * shipped tables with each other instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/platform/Localization.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

// Klingon is listed but gets no table, which gives the tests a language that is enabled yet cannot
// be loaded.
class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    const auto dir = folder.Root() / "locale";
    test::WriteText(dir / "Languages.json", R"({"languages": ["English", "French", "Klingon"]})");
    test::WriteText(dir / "English.json", R"({"code": "en", "terms": {"Generic/Level": "Level"}})");
    test::WriteText(dir / "French.json", R"({"code": "fr", "terms": {"Generic/Level": "Niveau"}})");
  }
  HeadlessPlatform platform;
  test::TempAssets folder;
};

TEST_F(LocalizationTest, StartsInTheFirstLanguageAndSwitchesByName) {
  Localization loc(folder.Root() / "locale");
  EXPECT_EQ(loc.EnabledLanguages(), (std::vector<std::string>{"English", "French", "Klingon"}));
  EXPECT_EQ(loc.CurrentLanguage(), "English");
  EXPECT_EQ(loc.GetTermTranslation("Generic/Level"), "Level");

  int changes = 0;
  // The listener captures a local by reference, so changes has to outlive every switch made
  // through loc.
  loc.LanguageChanged.AddListener([&] { ++changes; });
  EXPECT_TRUE(loc.SetCurrentLanguage("French"));
  EXPECT_EQ(loc.CurrentLanguage(), "French");
  EXPECT_EQ(loc.CurrentLanguageCode(), "fr");
  EXPECT_EQ(loc.GetTermTranslation("Generic/Level"), "Niveau");
  // Asking for the current language still returns true, but the event does not fire, so changes
  // stays at 1.
  EXPECT_TRUE(loc.SetCurrentLanguage("French"));
  EXPECT_EQ(changes, 1) << "setting the same language again changes nothing";
}

TEST_F(LocalizationTest, UnknownLanguageOrMissingTableKeepsTheCurrentOne) {
  Localization loc(folder.Root() / "locale");
  ASSERT_TRUE(loc.SetCurrentLanguage("French"));
  // The two failures differ: Elvish is not in the list at all, while Klingon is listed and fails
  // for want of its file. Neither may disturb the French terms already loaded.
  EXPECT_FALSE(loc.SetCurrentLanguage("Elvish"));
  EXPECT_FALSE(loc.SetCurrentLanguage("Klingon"));
  EXPECT_EQ(loc.CurrentLanguage(), "French");
  EXPECT_EQ(loc.GetTermTranslation("Generic/Level"), "Niveau");
  EXPECT_GE(test::CountLogLines(platform, "Klingon.json"), 1) << "the missing table is named";
}

TEST_F(LocalizationTest, MissingTermComesBackAsItselfAndIsLoggedOncePerLanguage) {
  Localization loc(folder.Root() / "locale");
  EXPECT_EQ(loc.GetTermTranslation("Home/TapToStart"), "Home/TapToStart");
  EXPECT_EQ(loc.GetTermTranslation("Home/TapToStart"), "Home/TapToStart");
  // Two lookups, one log line: a text fetched again and again does not flood the log.
  EXPECT_EQ(test::CountLogLines(platform, "Home/TapToStart"), 1);
  loc.SetCurrentLanguage("French");
  loc.GetTermTranslation("Home/TapToStart");
  // The switch to French makes the same term count as new, so its lookup adds a second line.
  EXPECT_EQ(test::CountLogLines(platform, "Home/TapToStart"), 2);
}

TEST_F(LocalizationTest, MissingLanguageListLeavesTermsAsThemselves) {
  Localization loc(folder.Root() / "nowhere");
  EXPECT_TRUE(loc.EnabledLanguages().empty());
  EXPECT_EQ(loc.GetTermTranslation("Generic/Level"), "Generic/Level");
  EXPECT_GE(test::CountLogLines(platform, "Languages.json"), 1);
}

// Every shipped table translates every term of the English one, and no more.
TEST(ShippedLocaleTest, EveryLanguageHasEveryTerm) {
  HeadlessPlatform platform;
  Localization& loc = Localization::Current();
  ASSERT_GE(loc.EnabledLanguages().size(), 4u);
  EXPECT_EQ(loc.EnabledLanguages().front(), "English");
  // Reads the file directly instead of asking Localization, which would return a missing term as
  // its own name and hide the gap.
  auto termsOf = [&](const std::string& language) {
    const auto j = nlohmann::json::parse(test::ReadText(loc.LocaleDir() / (language + ".json")));
    std::set<std::string> terms;
    for (const auto& item : j.at("terms").items()) terms.insert(item.key());
    return terms;
  };
  const std::set<std::string> english = termsOf("English");
  // Guards the comparison below, which would also hold if every table were empty.
  EXPECT_TRUE(english.count("Generic/Level"));
  for (const std::string& language : loc.EnabledLanguages()) {
    EXPECT_TRUE(loc.SetCurrentLanguage(language)) << language;
    EXPECT_EQ(termsOf(language), english) << language;
  }
  // Loading each language in turn must leave no log line that mentions Localization.
  EXPECT_EQ(test::CountLogLines(platform, "Localization"), 0);
}

}  // namespace
}  // namespace ml
