/*
 * Checks that language names are validated by their form before they are used to build a path,
 * both when read from Languages.json and when passed to SetCurrentLanguage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Localization.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

using test::CountLogLines;
using test::WriteText;

// A language name becomes a file name: one that would leave the locale
// folder is refused, wherever it comes from.
TEST(LocaleNameTest, NamesThatLeaveTheLocaleFolderAreRefused) {
  HeadlessPlatform platform;
  const std::filesystem::path dir = platform.DataDir() / "assets" / "locale";
  // The same valid table is planted where the bad names point: from the locale folder,
  // "../Outside" reaches assets/Outside.json. A name that slipped through would therefore load and
  // show "Outside".
  const std::string table = R"({"code": "xx", "terms": {"Generic/Level": "Outside"}})";
  WriteText(platform.DataDir() / "assets" / "Outside.json", table);
  WriteText(platform.DataDir() / "Outside.json", table);
  WriteText(dir / "Sub" / "Inner.json", table);
  WriteText(dir / "English.json", R"({"code": "en", "terms": {"Generic/Level": "Level"}})");
  WriteText(dir / "Languages.json", R"({"languages": ["../Outside", "../../Outside", "Sub/../../Outside",
                                                     "/etc/Outside", "Sub\\Inner", "", "English"]})");
  Localization loc(dir);
  EXPECT_EQ(loc.EnabledLanguages(), std::vector<std::string>{"English"});
  EXPECT_EQ(loc.CurrentLanguage(), "English");
  // One line for each of the six refused entries, the empty name included.
  EXPECT_EQ(CountLogLines(platform, "is not a valid language name"), 6);
  // "English/../English" would normalise back to a real table inside the folder and is refused all
  // the same.
  for (const char* name : {"../Outside", "Sub/Inner", "English/../English"}) {
    EXPECT_FALSE(loc.SetCurrentLanguage(name)) << name;
    EXPECT_EQ(loc.GetTermTranslation("Generic/Level"), "Level");
  }
}

}  // namespace
}  // namespace ml
