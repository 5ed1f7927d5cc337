/*
 * Checks the analytics sinks through the JSON lines they leave on disk and through the text handed
 * to an echo callback. Each test makes its HeadlessPlatform first, because the default sink writes
 * under that platform's data folder, and reads the results back once the events are sent. The
 * installed sink is shared state outside the test, so a test that sets one must clear it again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml {
namespace {

// Every line is parsed by itself, so a record spread over several lines, or a blank line between
// records, makes the parse throw and fails the test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::istringstream in(test::ReadText(file));
  std::vector<nlohmann::json> out;
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(AnalyticsTest, DefaultSinkAppendsOneJsonLinePerReport) {
  HeadlessPlatform platform;
  // Pins the clock so that the first record can be compared whole, its utc field included.
  platform.SetUtcNow(1700000000);
  AnalyticsSink& sink = Analytics::Sink();
  sink.GameStarted("1");
  sink.GameFinished(true, 0.f, "1");
  sink.GameFinished(false, 0.f, "2", {{"coins", 120}});

  const auto lines = Lines(platform.DataDir() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"event", "game_started"}, {"level", "1"}, {"utc", 1700000000}}));
  EXPECT_EQ(lines[1].at("event"), "game_finished");
  EXPECT_EQ(lines[1].at("completed"), true);
  EXPECT_EQ(lines[1].at("score"), 0.0);
  EXPECT_FALSE(lines[1].contains("properties"));
  EXPECT_EQ(lines[2].at("completed"), false);
  EXPECT_EQ(lines[2].at("level"), "2");
  EXPECT_EQ(lines[2].at("properties").at("coins"), 120);
}

TEST(AnalyticsTest, InstalledSinkReplacesTheDefaultUntilCleared) {
  struct Counting : AnalyticsSink {
    int started = 0;
    void GameStarted(std::string_view) override { ++started; }
    void GameFinished(bool, float, std::string_view, const Properties&) override {}
  } counting;
  HeadlessPlatform platform;
  Analytics::SetSink(&counting);
  Analytics::Sink().GameStarted("4");
  // Null brings back the default sink, and it must come before counting leaves scope, or the
  // global pointer would dangle.
  Analytics::SetSink(nullptr);
  EXPECT_EQ(counting.started, 1);
  EXPECT_FALSE(std::filesystem::exists(platform.DataDir() / "analytics.jsonl"));
  Analytics::Sink().GameStarted("5");
  EXPECT_TRUE(std::filesystem::exists(platform.DataDir() / "analytics.jsonl"));
}

// The browser's sink also shows each line in the console: the same text
// the file keeps, even when the file cannot be written.
TEST(AnalyticsTest, EchoSeesEveryLineTheFileKeeps) {
  HeadlessPlatform platform;
  std::vector<std::string> echoed;
  JsonLinesAnalyticsSink sink(platform.DataDir() / "a.jsonl",
                              [&](std::string_view line) { echoed.emplace_back(line); });
  sink.GameStarted("3");
  sink.GameFinished(true, 0.f, "3");
  std::istringstream file(test::ReadText(platform.DataDir() / "a.jsonl"));
  std::vector<std::string> kept;
  for (std::string line; std::getline(file, line);) kept.push_back(line);
  EXPECT_EQ(echoed, kept);
  ASSERT_EQ(echoed.size(), 2u);

  // The parent here is a regular file, so this path can never be opened; the echo still grows from
  // 2 lines to 3.
  JsonLinesAnalyticsSink unwritable(platform.DataDir() / "a.jsonl" / "under-a-file",
                                    [&](std::string_view line) { echoed.emplace_back(line); });
  unwritable.GameStarted("4");
  EXPECT_EQ(echoed.size(), 3u);
}

}  // namespace
}  // namespace ml
