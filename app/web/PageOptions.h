#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ml {

// What the page's address asks of the game: `?seed=N` replays a run,
// `?bot=1` lets the built-in bot play (as the desktop's --bot),
// `?scene=DebugMenu` starts in that scene instead of the main one (the
// developer's way in; anything but a plain scene name is ignored, and a name
// no scene has stops the start with its error), `?debug=1` starts with the
// runtime debug tools unlocked, `?pace=N` plays N game frames to each frame
// the page draws (1 to MAX_PACE; the bot's level in a fraction of the time,
// for the browser tests), `?replay=NAME` plays the replay file NAME from the
// page's own site instead (a relative path of letters, digits and `._-/`,
// without `..`; anything else is ignored), `&fast=1` as fast as the page
// goes, `&othercontent=1` plays one recorded with other content too, its
// states deciding (as the simulator's --allow-other-content). Anything else
// in the address is left alone.
struct PageOptions {
  static constexpr int MAX_PACE = 8;

  std::optional<uint32_t> seed;
  bool bot = false;
  std::string scene;
  bool debug = false;
  int pace = 1;
  std::string replay;
  bool fast = false;
  bool otherContent = false;

  // From a query string such as "?bot=1&seed=3".
  static PageOptions FromQuery(std::string_view query);
  // From the page's own address.
  static PageOptions FromPage();
};

}  // namespace ml
