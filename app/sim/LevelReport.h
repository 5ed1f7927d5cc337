#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/BusRecorder.h"

namespace ml {

// Reloaded: the scene was reloaded before the shop ended (a debug reload).
enum class LevelOutcome { Cleared, LeftShop, Failed, Reloaded, TimedOut };
std::string_view OutcomeName(LevelOutcome outcome);

// Passes of the character through one kind of course chip.
struct ChipStats {
  int32_t runs = 0;
  int32_t losses = 0;  // passes in which it took money
  int64_t lost = 0;    // money it took
};

// What the economy report reads beside the level's books (--economy).
struct LevelEconomy {
  std::map<std::string, ChipStats> chips;
  int32_t skinsUnlocked = 0;  // keyboard and key-cap skins unlocked at the level's end
};

// One played level, as the simulator prints it.
struct LevelReport {
  int32_t level = 0;   // the level's number (cleared levels before it + 1)
  int32_t coins = 0;   // coins picked up
  int32_t earned = 0;  // money the course brought: balance change plus what was spent
  int32_t spent = 0;
  int32_t balance = 0;             // at the end of the level
  std::vector<std::string> items;  // keys bought, in order
  int32_t shopIndex = 0;           // the shopping floor of this level
  double seconds = 0;              // game time from the scene load to the next-level press
  double courseSeconds = 0;        // game time from the start tap to the goal line
  LevelOutcome outcome = LevelOutcome::Reloaded;
  int32_t giftProgress = 0;   // the skin gift's progress at the end of the level
  int32_t skin = 0;           // the skin worn in this level
  int32_t skinUnlocked = -1;  // the skin the gift unlocked at its end, or -1
  std::optional<LevelEconomy> economy;

  std::string ToJsonLine() const;
  // The books of a line ToJsonLine printed (the economy is not read back);
  // false when the line is not a level line.
  static bool FromJsonLine(std::string_view line, LevelReport& out);
};

// Totals over a run.
struct SimSummary {
  int32_t levels = 0;
  int32_t cleared = 0;
  int32_t leftShop = 0;
  int32_t failed = 0;
  int32_t reloaded = 0;
  int32_t timedOut = 0;
  int64_t coins = 0;
  int64_t earned = 0;
  int64_t itemsBought = 0;
  int32_t balance = 0;
  double gameSeconds = 0;
  double courseSeconds = 0;

  void Add(const LevelReport& level);
  std::string ToJsonLine() const;
};

std::string TraceJsonLine(const BusEvent& event);

}  // namespace ml
