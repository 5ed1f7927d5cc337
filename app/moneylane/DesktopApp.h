#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/moneylane/DesktopOptions.h"
#include "app/moneylane/FramePacer.h"

namespace ml {

class BotPlayer;
class DebugTabOpener;
class FrameStats;
class StatsOverlay;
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

  DesktopOptions options_;
  SdlPlatform* window_ = nullptr;  // owned by the runtime, null when headless
  std::unique_ptr<GameBoot> game_;
  std::unique_ptr<GlRenderer> renderer_;  // destroyed before the runtime's context
  FramePacer pacer_;
  std::unique_ptr<BotPlayer> bot_;  // destroyed before the runtime
  std::unique_ptr<StatsOverlay> overlay_;
  std::unique_ptr<FrameStats> stats_;
  std::filesystem::path scratchDataDir_;
  std::unique_ptr<DebugTabOpener> tabOpener_;  // likewise
  bool windowOpened_ = false;
};

}  // namespace ml
