#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/windows/WindowType.h"

namespace ml {

// The desktop game's command line.
struct DesktopOptions {
  std::filesystem::path dataDir;   // empty: the platform's default folder
  std::filesystem::path assetDir;  // empty: the built-in assets folder
  std::optional<uint32_t> seed;    // none: a fresh seed each start
  bool creative = false;
  // A .png file written after `frames`, or a folder that gets one PNG per
  // frame of `shotFrames` (frame-00060.png, ...); then quit.
  std::filesystem::path screenshot;
  int frames = 0;               // 0: play until quit; else the last frame played
  std::vector<int> shotFrames;  // ascending, no repeats; ends with `frames`
  bool headless = false;
  std::filesystem::path audioOut;  // write what the headless mixer heard as a WAV at the end
  bool bot = false;                // the built-in bot plays (with --screenshot too, unless --debug-tab or --scene)
  std::string scene;               // played after the launch scene; empty: the main scene
  bool debugMode = false;
  // Opens the debug window on this tab once the level is in (implies debug mode).
  std::optional<int> debugTab;
  bool help = false;
  // Shown over the first home screen instead of playing (screenshots of a
  // window that play reaches late or never, such as the skin shop).
  std::optional<WindowType> window;

  static constexpr const char* USAGE =
      "usage: moneylane [--data-dir DIR] [--assets DIR] [--seed N] [--creative]\n"
      "                 [--screenshot FILE.png --frames N] [--screenshot DIR --frames N,M,...]\n"
      "                 [--frames N] [--headless] [--bot] [--audio-out FILE.wav]\n"
      "                 [--scene NAME] [--debug-mode] [--debug-tab 0..3]\n"
      "                 [--window NAME]\n"
      "Screenshot and bot runs keep their save in a fresh temporary folder unless --data-dir is given.\n";

  bool WritesSeries() const { return !screenshot.empty() && screenshot.extension() != ".png"; }
  // A run the player did not play keeps away from the player's save.
  bool Unattended() const { return bot || !screenshot.empty(); }

  // False with one line naming the bad argument in `error`.
  static bool Parse(const std::vector<std::string>& args, DesktopOptions& out, std::string* error);
};

}  // namespace ml
