/*
 * Runs the whole simulator in this process on temporary data folders and checks the JSON lines,
 * error text and exit code it leaves. Simulate covers a complete run from options to parsed
 * output, while one test drives SimRunner step by step to change the save between Boot and
 * PlayLevels. Progress lives in the data folder, so runs that share a folder continue each other
 * and runs that are compared each need their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"
#include "game/config/SaveDataManager.h"
#include "game/core/SceneNames.h"
#include "tests/app/TempFolder.h"

namespace ml {
namespace {

namespace fs = std::filesystem;

struct SimOutput {
  // Stays at -1 when a test drives the runner itself and never calls Run.
  int code = -1;
  std::vector<nlohmann::json> lines;
  std::string err;

  std::vector<nlohmann::json> Levels() const {
    std::vector<nlohmann::json> out;
    for (const auto& j : lines)
      if (j.contains("level")) out.push_back(j);
    return out;
  }
  // The trace lines before the n-th level line.
  std::vector<std::string> TraceOfLevel(size_t n) const {
    // Events are printed before the line of the level they belong to, so the list is collected up
    // to a level line and cleared there unless that line is the wanted one. For n = 1, the first
    // level line clears it and the second ends the loop, leaving the events between the two.
    std::vector<std::string> out;
    size_t level = 0;
    for (const auto& j : lines) {
      if (j.contains("level")) {
        if (level++ == n) break;
        out.clear();
      } else if (j.contains("event")) {
        out.push_back(j["event"].get<std::string>());
      }
    }
    return out;
  }
};

std::vector<nlohmann::json> ParseLines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream lines(text);
  // Every line has to be JSON: parse throws on anything else, which fails the test, so stray
  // output cannot go unnoticed.
  for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

SimOutput Simulate(SimOptions options) {
  std::ostringstream out, err;
  // The inner scope destroys the runner before the streams are read, so what it writes while
  // closing down is included.
  SimOutput run;
  {
    SimRunner runner(std::move(options), out, err);
    run.code = runner.Run();
  }
  run.lines = ParseLines(out.str());
  run.err = err.str();
  return run;
}

SimOptions Options(const fs::path& dataDir, int levels, uint32_t seed, bool trace = false) {
  SimOptions o;
  o.dataDir = dataDir;
  o.levels = levels;
  o.seed = seed;
  o.trace = trace;
  return o;
}

// Whether `wanted` appears in `trace` as an ordered subsequence.
bool InOrder(const std::vector<std::string>& trace, const std::vector<std::string>& wanted) {
  // The search goes on just past each match, so a name wanted twice must occur twice, and other
  // events may lie in between.
  auto at = trace.begin();
  for (const std::string& w : wanted) {
    at = std::find(at, trace.end(), w);
    if (at == trace.end()) return false;
    ++at;
  }
  return true;
}

// Storage that takes no writes: the levels still play and print, and the
// run ends with the error and a failing exit code.
TEST(SimRun, FailedSavesAreReportedAndFailTheRunAtTheEnd) {
  TempFolder data;
  const fs::path notAFolder = data.path / "data";
  // A plain file in the folder's place makes every write below it fail, whatever rights the test
  // runs with.
  std::ofstream(notAFolder) << "a file where the data folder should be";
  const SimOutput run = Simulate(Options(notAFolder, 1, 1));
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.Levels().size(), 1u) << "the game keeps playing";
  EXPECT_NE(run.err.find("progress could not be saved"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(notAFolder.string()), std::string::npos) << run.err;
}

TEST(SimRun, TwoLevelsPlayFromTheStartTapThroughTheShopToTheReload) {
  TempFolder data;
  std::ostringstream out, err;
  SimOutput run;
  {
    SimRunner runner(Options(data.path, 2, 5, true), out, err);
    // The save can be changed only after Boot has loaded it and before the first level starts
    // spending from it.
    ASSERT_TRUE(runner.Boot()) << err.str();
    // A rich player: whatever the prices, each visit can clear its floor.
    SaveDataManager::Instance()->Data().StoredCoin = 5000;
    ASSERT_TRUE(runner.PlayLevels(2)) << err.str();
    EXPECT_EQ(runner.Summary().levels, 2);
    EXPECT_EQ(runner.Summary().cleared, 2);
  }
  run.lines = ParseLines(out.str());
  const auto levels = run.Levels();
  ASSERT_EQ(levels.size(), 2u);
  // The expected balance is carried from level to level, so a coin lost or counted twice between
  // two levels shows up in the next one.
  int32_t balance = 5000;
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& l = levels[i];
    SCOPED_TRACE(l.dump());
    EXPECT_EQ(l["level"], static_cast<int>(i) + 1);
    EXPECT_EQ(l["shopIndex"], static_cast<int>(i)) << "a cleared floor is followed by the next one";
    EXPECT_EQ(l["outcome"], "cleared");
    EXPECT_GT(l["earned"].get<int>(), 0) << "the course pays";
    EXPECT_GT(l["spent"].get<int>(), 0);
    EXPECT_EQ(l["itemsBought"], l["items"].size());
    balance += l["earned"].get<int>() - l["spent"].get<int>();
    EXPECT_EQ(l["balance"].get<int>(), balance) << "each level's books start from the last one's balance";
    EXPECT_GT(l["courseSeconds"].get<double>(), 20.0);
    EXPECT_LT(l["courseSeconds"].get<double>(), l["seconds"].get<double>());
    EXPECT_LT(l["seconds"].get<double>(), 120.0);

    const std::vector<std::string> trace = run.TraceOfLevel(i);
    // Only the order is checked here, with gaps allowed; the counts below make sure that events
    // are neither missing nor doubled.
    EXPECT_TRUE(InOrder(
        trace, {"StageLoaded", "BiomeChanged", "PlayerSpawned", "SuccessCameraInit", "LevelStart", "PlayerReachGoal",
                "PlayerEnteredShop", "ItemBought", "AllItemBought", "BeforeMainSceneReload"}))
        << ::testing::PrintToString(trace);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "PlayerReachGoal"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "CoinPicked"), l["coins"].get<int>());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "ItemBought"), l["itemsBought"].get<int>());
    const auto all = std::find(trace.begin(), trace.end(), "AllItemBought");
    // The check above does not stop the test when it fails, so this one must, before the iterator
    // is used.
    ASSERT_NE(all, trace.end());
    EXPECT_EQ(*(all - 1), "ItemBought") << "the floor announces the clear inside the last purchase";
  }
}

TEST(SimRun, ASecondRunContinuesTheLevelsOnAFreshShopAndASeedRepeatsItsLines) {
  // Folder a is used for two runs in a row, to see what survives between them; folder b stays
  // fresh for the repeat, because a saved level count would change the lines.
  TempFolder a, b;
  const SimOutput first = Simulate(Options(a.path, 1, 9));
  ASSERT_EQ(first.code, 0) << first.err;
  ASSERT_EQ(first.Levels().size(), 1u);
  const nlohmann::json played = first.Levels()[0];
  EXPECT_TRUE(played["outcome"] == "cleared" || played["outcome"] == "left") << played.dump();
  EXPECT_GT(played["itemsBought"].get<int>(), 0) << "a course earns at least the cheapest item: " << played.dump();
  EXPECT_GE(played["balance"].get<int>(), 0);
  // The summary is the last line of a run, after all its level lines.
  const auto& summary = first.lines.back();
  EXPECT_TRUE(summary["summary"].get<bool>());
  EXPECT_EQ(summary["levels"], 1);
  EXPECT_EQ(summary["balance"], played["balance"]);
  const SimOutput again = Simulate(Options(a.path, 1, 9));
  ASSERT_EQ(again.code, 0) << again.err;
  ASSERT_EQ(again.Levels().size(), 1u);
  EXPECT_EQ(again.Levels()[0]["level"], 2) << "the saved level count survives the process";
  EXPECT_EQ(again.Levels()[0]["shopIndex"], 0) << "the shop rotation does not";
  EXPECT_EQ(again.Levels()[0]["balance"].get<int>(), first.Levels()[0]["balance"].get<int>() +
                                                         again.Levels()[0]["earned"].get<int>() -
                                                         again.Levels()[0]["spent"].get<int>());

  const SimOutput repeat = Simulate(Options(b.path, 1, 9));
  ASSERT_EQ(repeat.code, 0) << repeat.err;
  // All lines are compared, the summary included, so any field that depended on the clock or the
  // folder would fail here.
  EXPECT_EQ(repeat.lines, first.lines);
}

TEST(SimRun, StopsWithAClearMessageWhenTheGameCannotBeBootedOrALevelHangs) {
  TempFolder empty, data;
  SimOptions noContent = Options(data.path, 1, 1);
  noContent.assetDir = empty.path;
  SimOutput run = Simulate(noContent);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find(SceneNames::LAUNCH), std::string::npos) << run.err;

  // The content without one of its configuration records.
  TempFolder broken;
  // The assets are copied so that a record can be removed without touching the source tree.
  fs::copy(fs::path(MONEYLANE_SOURCE_DIR) / "assets", broken.path, fs::copy_options::recursive);
  fs::remove(broken.path / "config" / "CharacterSetting.json");
  SimOptions noConfig = Options(data.path, 1, 1);
  noConfig.assetDir = broken.path;
  run = Simulate(noConfig);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("configuration could not load"), std::string::npos) << run.err;
  // The message must name the record that is missing, not just report that loading failed.
  EXPECT_NE(run.err.find("CharacterSetting"), std::string::npos) << run.err;

  SimOptions hurried = Options(data.path, 1, 1);
  // The course alone takes more than 20 seconds in the two-level test above, so a limit of 5 is
  // sure to run out.
  hurried.maxSecondsPerLevel = 5;
  run = Simulate(hurried);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("did not finish within"), std::string::npos) << run.err;
  // A level that ran out of time still gets its line, marked as a timeout, although the run fails.
  ASSERT_EQ(run.Levels().size(), 1u);
  EXPECT_EQ(run.Levels()[0]["outcome"], "timeout");
}

// Debug mode only adds the debug button: the bot plays the same levels.
TEST(SimRun, DebugModePlaysTheSameLevels) {
  // Each run has its own folder, as a shared one would let the second run go on from the first
  // one's save.
  TempFolder plain, debug;
  SimOptions withDebug = Options(debug.path, 2, 5);
  withDebug.debugMode = true;
  const SimOutput a = Simulate(Options(plain.path, 2, 5));
  const SimOutput b = Simulate(withDebug);
  ASSERT_EQ(a.code, 0) << a.err;
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(a.lines, b.lines);
}

// A debug scene is looked at, not played: one line about it.
TEST(SimRun, AFirstSceneOtherThanTheMainOneIsReportedOn) {
  TempFolder data;
  // Three levels are asked for, yet a single line is expected: the level count has no effect on
  // such a scene.
  SimOptions o = Options(data.path, 3, 1);
  o.scene = SceneNames::DEBUG_MENU;
  const SimOutput run = Simulate(o);
  EXPECT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.lines[0]["scene"], SceneNames::DEBUG_MENU);
  EXPECT_EQ(run.lines[0]["errors"], 0);
  EXPECT_GT(run.lines[0]["objects"].get<int>(), 10);
}

}  // namespace
}  // namespace ml
