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
  // A scripted tap: down at `frame`, up the frame after, at a point given
  // as shares of the screen from its top-left corner.
  struct Tap {
    int frame = 0;
    float x = 0, y = 0;
    bool operator==(const Tap&) const = default;
  };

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
  // The built-in bot plays (with --screenshot too, unless taps are
  // scripted, --no-bot is given or the run opens --debug-tab or --scene:
  // the bot's taps would land on the debug window).
  bool bot = false;
  std::string scene;  // played after the launch scene; empty: the main scene
  bool debugMode = false;
  // Opens the debug window on this tab once the level is in (implies debug mode).
  std::optional<int> debugTab;
  std::vector<Tap> taps;         // scripted taps, in the order given
  bool noBot = false;            // nobody plays (pictures of the home screen)
  int failAt = 0;                // the run fails at this frame (0: never), to picture the failure window
  bool stats = false;            // frame figures every second (stdout; on screen in development builds)
  std::optional<int> quality;    // a graphics quality level in place of the automatic choice
  std::filesystem::path record;  // write the whole run as a replay
  std::filesystem::path replay;  // play a replay back and check it
  bool fast = false;             // a replay as fast as the machine goes, not at 1x
  // The window in points, or the headless screen in pixels (0: the
  // default), such as a tall phone's 432 x 960 to see how it frames the course.
  int width = 0, height = 0;
  bool help = false;
  // Shown over the first home screen instead of playing (screenshots of a
  // window that play reaches late or never, such as the skin shop).
  std::optional<WindowType> window;

  static constexpr const char* USAGE =
      "usage: moneylane [--data-dir DIR] [--assets DIR] [--seed N] [--creative]\n"
      "                 [--screenshot FILE.png --frames N] [--screenshot DIR --frames N,M,...]\n"
      "                 [--frames N] [--headless] [--bot] [--audio-out FILE.wav]\n"
      "                 [--scene NAME] [--debug-mode] [--debug-tab 0..3]\n"
      "                 [--window NAME] [--no-bot] [--tap FRAME:X,Y]... [--fail-at FRAME]\n"
      "                 [--stats] [--quality Low|Medium|High|VeryHigh] [--record FILE]\n"
      "                 [--size WxH]\n"
      "       moneylane --replay FILE [--fast] [--headless] [--assets DIR]\n"
      "--no-bot: nobody plays a screenshot run. --tap: a tap at FRAME at X,Y (shares of the screen\n"
      "from the top-left corner) instead of the bot. --fail-at: the run fails at FRAME.\n"
      "--record FILE: record the run as a replay (the last three levels are always kept in the data\n"
      "folder's replays/). --replay FILE: play a replay back (1x in the window; --fast or --headless:\n"
      "as fast as possible) and stop at the first frame whose state differs.\n"
      "Screenshot and bot runs keep their save in a fresh temporary folder unless --data-dir is given.\n"
      "--stats prints, every second, the frame rate, the CPU time of each part of a frame, the draw\n"
      "calls and the objects worked per frame (and shows them on screen in development builds), and at\n"
      "the end the frame rate by moment of the level (home, run, gates, machines, characters, goal,\n"
      "shop, result). --quality plays at that graphics quality level instead of the one the device\n"
      "is rated for (screenshots are drawn at VeryHigh unless it is given). --size WxH: the window in\n"
      "points (540x960 unless given; 432x960 is a tall 9:20 phone), or with --headless the screen in\n"
      "pixels (1080x1920 unless given).\n";

  bool WritesSeries() const { return !screenshot.empty() && screenshot.extension() != ".png"; }
  // A run the player did not play keeps away from the player's save.
  bool Unattended() const { return bot || !screenshot.empty() || !taps.empty(); }
  bool BotPlays() const {
    return !noBot && (bot || (!screenshot.empty() && taps.empty() && !debugTab && scene.empty()));
  }

  // False with one line naming the bad argument in `error`.
  static bool Parse(const std::vector<std::string>& args, DesktopOptions& out, std::string* error);
};

}  // namespace ml
