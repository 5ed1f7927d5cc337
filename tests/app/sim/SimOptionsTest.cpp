/*
 * Parses command lines given as lists of strings and checks the resulting SimOptions, the number
 * of worlds a run is split into and the error text for bad input. Parse returns false on a fault
 * and describes it in the error string, which the tests print when a parse goes wrong
 * unexpectedly.
 */
#include <gtest/gtest.h>

#include "app/sim/SimOptions.h"

namespace ml {
namespace {

// Values may follow as the next argument or after an equals sign, and the list mixes both. The
// seed is the largest 32-bit unsigned value, which a signed parse would not hold.
TEST(SimOptions, ReadsEveryOptionInBothForms) {
  SimOptions o;
  std::string error;
  ASSERT_TRUE(SimOptions::Parse(
      {"--levels", "50", "--seed=4294967295", "--data-dir", "/tmp/d", "--trace", "--max-seconds-per-level=90.5",
       "--assets", "a", "--scene=DebugMenu", "--debug-mode", "--stats"},
      o, &error))
      << error;
  EXPECT_EQ(o.levels, 50);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_TRUE(o.trace);
  EXPECT_FLOAT_EQ(o.maxSecondsPerLevel, 90.5f);
  EXPECT_EQ(o.assetDir, "a");
  EXPECT_EQ(o.scene, "DebugMenu");
  EXPECT_TRUE(o.debugMode);
  EXPECT_TRUE(o.stats);

  // The same object is parsed into again on purpose: the values from the first command line must
  // give way to the defaults.
  ASSERT_TRUE(SimOptions::Parse({}, o, &error));
  EXPECT_EQ(o.levels, 1);
  EXPECT_EQ(o.seed, 1u);
  EXPECT_TRUE(o.dataDir.empty()) << "a fresh temporary folder by default";
  EXPECT_FALSE(o.trace);
  EXPECT_TRUE(o.scene.empty());
  EXPECT_FALSE(o.debugMode);
  EXPECT_EQ(o.jobs, 0) << "all cores by default";
}

// The count is the levels divided by the world size, rounded up. With the default size of 100, 101
// levels make 2 worlds; with a size of 3, 7 levels make 3. The split needs --jobs, --report or
// --world-levels on the command line, and a size of 0 means one world for everything.
TEST(SimOptions, ARunIsSplitIntoWorldsOfAFixedSize) {
  const struct {
    std::vector<std::string> args;
    int worlds;
  } cases[] = {
      {{"--levels", "50"}, 1},
      {{"--levels", "100"}, 1},
      {{"--levels", "101"}, 1},  // a plain run stays one world
      {{"--levels", "101", "--jobs", "1"}, 2},
      {{"--levels", "10000", "--jobs", "15"}, 100},
      {{"--levels", "300", "--report", "r.html"}, 3},
      {{"--levels", "10000", "--world-levels", "0"}, 1},
      {{"--levels", "7", "--world-levels", "3"}, 3},
  };
  for (const auto& c : cases) {
    SimOptions o;
    std::string error;
    ASSERT_TRUE(SimOptions::Parse(c.args, o, &error)) << error;
    EXPECT_EQ(o.Worlds(), c.worlds) << c.args[1];
  }
  SimOptions o;
  std::string error;
  ASSERT_TRUE(SimOptions::Parse({"--report", "r.html"}, o, &error)) << error;
  EXPECT_TRUE(o.economy) << "the report reads the economy fields";
}

// The cases cover values out of range, such as a seed one above the 32-bit limit, numbers with
// trailing text, missing or empty values, values given to plain switches, unknown options and
// options that do not go together.
TEST(SimOptions, BadCommandLinesNameTheFault) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--levels", "0"}, "--levels"},
      {{"--levels", "-3"}, "--levels"},
      {{"--levels", "2.5"}, "--levels"},
      {{"--levels"}, "--levels"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "abc"}, "--seed"},
      {{"--max-seconds-per-level", "0"}, "--max-seconds-per-level"},
      {{"--max-seconds-per-level", "nan"}, "--max-seconds-per-level"},
      {{"--max-seconds-per-level", "10s"}, "--max-seconds-per-level"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir="}, "--data-dir"},
      {{"--trace=yes"}, "--trace"},
      {{"--stats=1"}, "--stats"},
      {{"--level", "3"}, "--level"},
      {{"--scene"}, "--scene"},
      {{"--debug-mode=1"}, "--debug-mode"},
      {{"--jobs", "0"}, "--jobs"},
      {{"--jobs", "many"}, "--jobs"},
      {{"--world-levels", "-1"}, "--world-levels"},
      {{"--report"}, "--report"},
      {{"--record", "r.mlreplay", "--levels", "101", "--jobs", "2"}, "--record takes one world"},
      {{"--replay", "a.mlreplay", "--report", "r.html"}, "--replay"},
      {{"--economy=1"}, "--economy"},
      {{"--levels", "3", "--allow-other-content"}, "--allow-other-content goes with --replay"},
  };
  for (const auto& c : cases) {
    SimOptions o;
    std::string error;
    EXPECT_FALSE(SimOptions::Parse(c.args, o, &error)) << c.args[0];
    // Only a part of the message is required, so its wording may change as long as the option at
    // fault is named.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ml
