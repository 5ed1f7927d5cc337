#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/moneylane/DesktopOptions.h"
#include "app/moneylane/FramePacer.h"
#include "app/moneylane/LevelPhaseStats.h"

namespace ml {

class BotPlayer;
class DebugTabOpener;
class FrameStats;
class StatsOverlay;
class ReplayPlayer;
class ReplayRecorder;
struct Replay;
class GameBoot;
class GlRenderer;
class Platform;
class Runtime;
class Scene;
class SdlPlatform;

// The desktop game: a window with the GL renderer when a display can be
// opened, headless play otherwise (said on stderr); the game's start-up with
// the window's systems and the bot attached; then the frame loop until quit,
// or a fixed number of frames and a screenshot.
class DesktopApp {
 public:
  static constexpr float WINDOW_DELAY_SECONDS = 1.2f;

  explicit DesktopApp(DesktopOptions options);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // The process exit code: 0, or 1 after an error written to stderr.
  int Run();

  // $XDG_DATA_HOME/moneylane (absolute values only), else
  // $HOME/.local/share/moneylane.
  static std::string DefaultDataDir();

 private:
  std::unique_ptr<Platform> OpenPlatform();
  void InstallWindowSystems(Runtime& runtime);
  void InstallAudio(Runtime& runtime);
  bool WriteAudioOut();
  bool Boot();
  Runtime& GameRuntime() const;
  // A bot or screenshot run without --data-dir plays on a fresh save in a
  // temporary folder, removed at the end, so the player's progress is safe.
  bool UseScratchDataDir();
  int PlayFixedFrames();
  // The scripted taps and failure of the command line due at `frame`.
  void PushScriptedInput(int frame);
  std::filesystem::path ShotPath(int frame) const;
  bool WriteShot(int frame);
  void PlayUntilQuit();
  bool ShouldStop() const;
  void OpenWindow(const Scene& scene);
  // One frame of the game, then its figures for --stats.
  void PlayFrame(float seconds);
  void StartStats();
  void PrintMomentStats() const;
  void StartRecorders(Runtime& runtime);
  bool FinishRecorders();
  int PlayReplay();
  void PlayReplayFrames(bool paced);

  DesktopOptions options_;
  bool seedDrawn_ = false;         // no --seed: a fresh one was drawn (the bot keeps seed 1)
  SdlPlatform* window_ = nullptr;  // owned by the runtime, null when headless
  std::unique_ptr<GameBoot> game_;
  std::unique_ptr<GlRenderer> renderer_;  // destroyed before the runtime's context
  FramePacer pacer_;
  std::unique_ptr<BotPlayer> bot_;  // destroyed before the runtime
  std::unique_ptr<StatsOverlay> overlay_;
  std::unique_ptr<FrameStats> stats_;
  LevelPhaseReader moment_;
  LevelPhaseStats byMoment_;
  double lastFrameEnd_ = -1;  // clock of the last frame's end, for --stats by moment
  std::filesystem::path scratchDataDir_;
  std::unique_ptr<DebugTabOpener> tabOpener_;  // likewise
  bool windowOpened_ = false;
  // The last levels' replays in the data folder, and the --record file.
  std::unique_ptr<ReplayRecorder> levelReplays_;
  std::unique_ptr<ReplayRecorder> sessionReplay_;
  std::unique_ptr<ReplayPlayer> replayPlayer_;
};

}  // namespace ml
