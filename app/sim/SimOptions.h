#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ml {

// The simulator's command line.
struct SimOptions {
  int levels = 1;
  uint32_t seed = 1;
  std::filesystem::path dataDir;   // empty: a fresh temporary folder
  std::filesystem::path assetDir;  // empty: the built-in assets folder
  bool trace = false;
  // A scene other than the main one is looked at instead of played: the
  // run loads it, lets it run for SCENE_SECONDS and reports on it.
  std::string scene;
  bool debugMode = false;            // the runtime debug tools unlocked from the start
  bool stats = false;                // frame figures per game second on stderr
  float maxSecondsPerLevel = 300.f;  // game seconds
  bool help = false;
  // A run is split into worlds of this many levels (the last may be
  // shorter), world k playing seed + k from a fresh save; 0: one world.
  // Unless given, a plain run is one world (its lines for a seed stay what
  // they always were) and --jobs or --report split it by the default.
  int worldLevels = 0;
  int jobs = 0;                  // worlds played at once, each in a process of its own; 0: all cores
  std::filesystem::path record;  // write the run as a replay
  std::filesystem::path replay;  // play a replay back instead of the bot
  // A replay recorded with other content plays too, its states deciding
  // (checks of golden replays after a change that should not matter).
  bool allowOtherContent = false;
  std::filesystem::path report;  // write the economy report (HTML)
  // Adds each level's economy details (money lost by chip kind, skins) to
  // its line: what the report reads.
  bool economy = false;

  static constexpr int DEFAULT_WORLD_LEVELS = 100;
  static constexpr int MAX_JOBS = 256;

  static constexpr int MAX_LEVELS = 1000000;
  static constexpr const char* USAGE =
      "usage: moneylane-sim [--levels N] [--seed S] [--data-dir DIR] [--trace]\n"
      "                     [--max-seconds-per-level T] [--assets DIR] [--scene NAME] [--debug-mode]\n"
      "                     [--stats] [--world-levels L] [--jobs J] [--economy] [--report FILE]\n"
      "                     [--record FILE]\n"
      "       moneylane-sim --replay FILE [--assets DIR] [--allow-other-content]\n"
      "  --levels N                 levels to play (default 1)\n"
      "  --seed S                   seed of the game and the bot, 0..4294967295 (default 1)\n"
      "  --data-dir DIR             save folder; a second run on it continues the levels\n"
      "                             (default: a fresh temporary folder)\n"
      "  --trace                    print the event-bus traffic between the level lines\n"
      "  --max-seconds-per-level T  game seconds before a level counts as stuck (default 300)\n"
      "  --assets DIR               content folder (default: the game's own)\n"
      "  --scene NAME               start in that scene; any but the main one runs for a second and\n"
      "                             prints one line about it instead of playing levels\n"
      "  --debug-mode               start with the runtime debug tools unlocked\n"
      "  --stats                    every game second, on stderr: the CPU time of each part of a\n"
      "                             frame and the objects worked per frame\n"
      "  --world-levels L           levels per world: a run of N levels plays ceil(N/L) worlds, world k\n"
      "                             with seed S+k from a fresh save (0: one world, the default;\n"
      "                             100 when --jobs or --report is given)\n"
      "  --jobs J                   worlds played at once, each in a process of its own (default:\n"
      "                             all cores); the output is the same for any J, sorted by seed\n"
      "                             and level\n"
      "  --economy                  add each level's money lost by chip kind and skins to its line\n"
      "  --report FILE              write the economy report (one HTML page, implies --economy)\n"
      "  --record FILE              record the run as a replay (one world only)\n"
      "  --replay FILE              play a replay back and check it ends in the recorded state\n"
      "  --allow-other-content      with --replay: play a replay recorded with other content too\n"
      "                             (said on the first line); its recorded states still decide\n";

  // The number of worlds the run is split into.
  int Worlds() const;

  // False with one line naming the bad argument in `error`.
  static bool Parse(const std::vector<std::string>& args, SimOptions& out, std::string* error);
};

}  // namespace ml
