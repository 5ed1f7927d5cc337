/*
 * Feeds extremely deep JSON to the save store, the preferences and the locale tables, which all
 * have to refuse it at a limit of 128 levels instead of recursing into it. Each test writes the
 * file before the reader opens it, then checks the fallback value and the log line. For saves and
 * preferences it also checks the .bad copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveSerializer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

using test::CountLogLines;
using test::ReadText;
using test::WriteText;

// Deep enough to overflow any stack that walks it one frame per level.
constexpr size_t HOSTILE_DEPTH = 60000;

// Wraps the number 1 in depth containers: Nested('[', 2) gives [[1]] and Nested('{', 2) gives
// {"k":{"k":1}}. It is built with a loop, so the helper itself uses no deep stack.
std::string Nested(char open, size_t depth) {
  const char close = open == '[' ? ']' : '}';
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += open == '[' ? "[" : "{\"k\":";
  s += "1";
  s.append(depth, close);
  return s;
}

// The default of 3 differs from the 9 in the files and the 5 saved later, so each result shows
// where it came from.
struct Record {
  int32_t ClearCount = 3;
  void SaveProperties(SavePropertyVisitor& p) { p("ClearCount", ClearCount); }
};

// A save holding a hostile value anywhere is set aside like a corrupt one:
// the game starts from defaults, the original is kept, and saving works.
TEST(NestingLimitTest, ADeepSaveIsSetAsideWhereverTheDepthSits) {
  // The depth sits in turn beside the record, in an unknown field within it, and in the very field
  // that is read.
  const std::string cases[] = {
      "{\"Junk\": " + Nested('[', HOSTILE_DEPTH) + ", \"SaveData\": {\"ClearCount\": 9}}",
      "{\"SaveData\": {\"ClearCount\": 9, \"Extra\": " + Nested('{', HOSTILE_DEPTH) + "}}",
      "{\"SaveData\": {\"ClearCount\": " + Nested('[', HOSTILE_DEPTH) + "}}",
  };
  for (const std::string& text : cases) {
    HeadlessPlatform platform;
    SaveSerializer store;
    WriteText(store.File(), text);
    // Two of the cases hold a readable 9, yet the default comes back: the file is refused as a
    // whole.
    EXPECT_EQ(store.Load("SaveData", Record{}).ClearCount, 3);
    const std::filesystem::path backup = store.File().string() + ".bad";
    EXPECT_EQ(ReadText(backup), text);
    EXPECT_EQ(CountLogLines(platform, store.File().string() + " is nested deeper than 128 levels"), 1);
    Record saved;
    saved.ClearCount = 5;
    ASSERT_TRUE(store.Save("SaveData", saved));
    EXPECT_EQ(store.Load("SaveData", Record{}).ClearCount, 5);
  }
}

TEST(NestingLimitTest, DeepPreferencesStartEmptyAndAreKeptAside) {
  HeadlessPlatform platform;
  const std::filesystem::path file = platform.DataDir() / "prefs.json";
  const std::string text = "{\"Volume\": " + Nested('[', HOSTILE_DEPTH) + "}";
  WriteText(file, text);
  Preferences prefs(file);
  EXPECT_FALSE(prefs.HasKey("Volume"));
  EXPECT_EQ(ReadText(file.string() + ".bad"), text);
  EXPECT_EQ(CountLogLines(platform, "nested deeper than 128 levels"), 1);
}

TEST(NestingLimitTest, ADeepLocaleTableIsALoadErrorNamingTheFile) {
  HeadlessPlatform platform;
  const std::filesystem::path dir = platform.DataDir() / "locale";
  WriteText(dir / "Languages.json", R"({"languages": ["Deep", "English"]})");
  WriteText(dir / "Deep.json", "{\"terms\": " + Nested('{', HOSTILE_DEPTH) + "}");
  WriteText(dir / "English.json", R"({"code": "en", "terms": {"Generic/Level": "Level"}})");
  Localization loc(dir);
  // Deep is listed first and would be the starting language; its failure passes the choice on to
  // English.
  EXPECT_EQ(loc.CurrentLanguage(), "English");
  EXPECT_EQ(CountLogLines(platform, (dir / "Deep.json").string() + " is nested deeper than 128 levels"), 1);
}

}  // namespace
}  // namespace ml
