#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "app/sim/LevelReport.h"
#include "app/sim/SimOptions.h"

namespace ml {

// Plays a run that is split into several worlds (see SimOptions::worldLevels):
// each world is a separate process of this simulator with its own seed and a
// fresh save, up to `jobs` at once, because the game keeps process-wide
// singletons that two worlds must not share. Every world's lines are printed
// in world order, whatever order they finished in, each with its seed
// first, then one summary over all, so the output is the same for any
// number of jobs.
class WorldRunner {
 public:
  WorldRunner(SimOptions options, std::string executable, std::ostream& out, std::ostream& err);
  // The exit code: 0, or 1 when a world failed (its errors relayed to `err`).
  int Run();

  // The command line of world `index`: this run's options for one world.
  std::vector<std::string> WorldArguments(int index) const;
  uint32_t WorldSeed(int index) const { return options_.seed + static_cast<uint32_t>(index); }
  int WorldLevelCount(int index) const;
  // A world's line with its seed added first.
  static std::string WithSeed(const std::string& line, uint32_t seed);
  // How many of `worlds` play at once when asked for `cores` jobs: never more
  // than asked, since a user who gives --jobs is sharing the machine.
  static int Concurrency(int worlds, int cores);

 private:
  struct World {
    std::string out;
    std::string err;
    int exitCode = 0;
  };
  World PlayInProcess(int index) const;
  bool Relay(int index, const World& world);

  SimOptions options_;
  SimSummary summary_;
  std::string executable_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace ml
