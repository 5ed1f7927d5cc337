/*
 * Checks that a simulation split into worlds prints the same text on one job as on eight, and that
 * a world matches a plain run with its own seed. The first two tests collect output as text and
 * compare it by line, while the last checks just the arithmetic that picks how many processes run
 * at once.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"
#include "app/sim/WorldRunner.h"

namespace ml {
namespace {

std::string RunWorlds(SimOptions o, int* code) {
  std::ostringstream out, err;
  *code = WorldRunner(o, MONEYLANE_SIM_EXE, out, err).Run();
  EXPECT_EQ(err.str(), "");
  return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the line ends, and a final newline adds no empty entry, so the size is the
  // number of printed lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Worlds finish in any order on many jobs; what is printed does not change.
TEST(WorldRunner, AnyNumberOfJobsPrintsTheLinesOfOneJob) {
  SimOptions o;
  o.levels = 5;
  o.worldLevels = 2;
  o.seed = 40;
  o.economy = true;
  int code1 = -1, code8 = -1;
  o.jobs = 1;
  const std::string one = RunWorlds(o, &code1);
  o.jobs = 8;
  const std::string eight = RunWorlds(o, &code8);
  EXPECT_EQ(code1, 0);
  EXPECT_EQ(code8, 0);
  EXPECT_EQ(one, eight);

  const auto lines = Lines(one);
  ASSERT_EQ(lines.size(), 6u) << one;
  // Five levels at two per world make three worlds, with seeds 40, 41 and 42 and 2, 2 and 1
  // levels. Level numbers restart in each world, and the sixth line is the summary.
  const char* starts[] = {R"({"seed":40,"level":1,)", R"({"seed":40,"level":2,)", R"({"seed":41,"level":1,)",
                          R"({"seed":41,"level":2,)", R"({"seed":42,"level":1,)"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << lines[i];
  EXPECT_NE(lines[0].find(R"("economy":{"skinsUnlocked":)"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[5].rfind(R"({"summary":true,"levels":5,)", 0), 0u) << lines[5];
}

// A world's lines are the ones the same seed prints on its own.
TEST(WorldRunner, AWorldPlaysAsASeedPlaysAlone) {
  SimOptions o;
  o.levels = 3;
  o.worldLevels = 1;
  o.seed = 7;
  int code = -1;
  const auto worlds = Lines(RunWorlds(o, &code));
  o.levels = 1;
  o.seed = 8;
  std::ostringstream out, err;
  SimRunner runner(o, out, err);
  ASSERT_EQ(runner.Run(), 0) << err.str();
  const auto alone = Lines(out.str());
  // Three one-level worlds and a summary make 4 lines; one level and a summary make 2. Index 1 is
  // the second world, whose seed is 7 + 1 = 8.
  ASSERT_EQ(worlds.size(), 4u);
  ASSERT_EQ(alone.size(), 2u);
  EXPECT_EQ(worlds[1], WorldRunner::WithSeed(alone[0], 8));
}

// Never more processes at once than --jobs asked for, nor than there are worlds.
TEST(WorldRunner, ConcurrencyKeepsToTheJobsAsked) {
  struct Case {
    int worlds, cores, atOnce;
  } cases[] = {
      {100, 15, 15}, {16, 15, 15}, {15, 15, 15}, {10, 15, 10}, {7, 1, 1}, {1, 8, 1}, {0, 4, 1},
  };
  // 16 worlds on 15 give 15 and 10 on 15 give 10, but no worlds at all still give 1, not 0.
  for (const Case& c : cases)
    EXPECT_EQ(WorldRunner::Concurrency(c.worlds, c.cores), c.atOnce) << c.worlds << " worlds on " << c.cores;
}

}  // namespace
}  // namespace ml
