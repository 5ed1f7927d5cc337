#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/replay/ReplayRecorder.h"
#include "app/sim/Bot.h"
#include "app/sim/BusRecorder.h"
#include "app/sim/ChipLedger.h"
#include "app/sim/LevelReport.h"
#include "app/sim/LevelTracker.h"
#include "app/sim/SceneReader.h"
#include "app/sim/SimOptions.h"

namespace ml {

class FrameStats;
class GameBoot;
class HeadlessPlatform;
class Runtime;

// Plays levels of the real game headless with the bot: boots the game on a
// fresh headless platform, feeds the bot's pointer into the platform one
// frame at a time (fixed 1/60 s frames, as fast as the machine goes) and
// prints a JSON line per level, the bus traffic with --trace, and a summary.
class SimRunner {
 public:
  static constexpr float FRAME_SECONDS = 1.f / 60.f;
  // Game seconds the launch may take to reach the first level.
  static constexpr double BOOT_SECONDS = 30.0;
  // How long a scene other than the main one runs before its report.
  static constexpr float SCENE_SECONDS = 1.f;

  SimRunner(SimOptions options, std::ostream& out, std::ostream& err);
  ~SimRunner();
  SimRunner(const SimRunner&) = delete;
  SimRunner& operator=(const SimRunner&) = delete;

  // The exit code: 0 when every level was played and saved, 1 after an
  // error that has been written to `err`.
  int Run();

  // Boots up to the launch scene; false after writing why to `err`.
  bool Boot();
  // Plays until `levels` more levels have ended; false after an error.
  bool PlayLevels(int levels);
  // Runs the first scene (not the main one) for SCENE_SECONDS and prints
  // one line: its name, its objects and the errors logged; false on errors.
  bool LookAtScene();
  // Plays one frame with the bot's input.
  void Step();
  void Shutdown();
  // Closes and writes the --record replay at the state the game is in now;
  // true when there is none.
  bool FinishRecording(std::string* error);

  const std::vector<LevelReport>& Levels() const { return levels_; }
  const SimSummary& Summary() const { return summary_; }
  Runtime* GetRuntime() const;

 private:
  void OnEvent(const BusEvent& event);
  void OnSceneLoaded(const std::string& name);
  bool Fail(const std::string& message);
  void WriteLine(const std::string& line);
  void ReportLog();
  LevelEconomy TakeEconomy();

  SimOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<GameBoot> game_;
  HeadlessPlatform* platform_ = nullptr;
  std::unique_ptr<BusRecorder> recorder_;
  std::unique_ptr<FrameStats> stats_;
  Bot bot_;
  SceneReader reader_;
  BotView view_;  // read afresh every frame; kept for its lists' room
  LevelTracker tracker_;
  ChipLedger ledger_;
  std::unique_ptr<ReplayRecorder> replayRecorder_;
  std::vector<LevelReport> levels_;
  SimSummary summary_;
  bool indexPending_ = false;
  // The last failed write to storage, kept past the platform's shutdown.
  std::string storageError_;
};

}  // namespace ml
