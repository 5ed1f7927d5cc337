#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ml {

// The desktop game's command line.
struct DesktopOptions {
  std::filesystem::path dataDir;   // empty: the platform's default folder
  std::filesystem::path assetDir;  // empty: the built-in assets folder
  std::optional<uint32_t> seed;    // none: a fresh seed each start
  bool creative = false;
  std::filesystem::path screenshot;  // write a PNG after `frames` and quit
  int frames = 0;                    // 0: play until quit
  bool headless = false;
  bool bot = false;  // the built-in bot plays (always with --screenshot)
  bool help = false;

  static constexpr const char* USAGE =
      "usage: moneylane [--data-dir DIR] [--assets DIR] [--seed N] [--creative]\n"
      "                 [--screenshot FILE --frames N] [--frames N] [--headless] [--bot]\n";

  // False with one line naming the bad argument in `error`.
  static bool Parse(const std::vector<std::string>& args, DesktopOptions& out, std::string* error);
};

}  // namespace ml
