/*
 * Turns the command line into a DesktopOptions or one line of error text. A single pass reads the
 * arguments in order, with the small parsers checking each value as a whole, so trailing
 * characters are refused. A repeated option replaces its earlier value, except that taps add up.
 * Rules that involve several options are tested after the pass, when the order they came in no
 * longer matters.
 */
#include "app/moneylane/DesktopOptions.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "engine/render/QualitySettings.h"

namespace ml {
namespace {

// from_chars takes no leading space or plus sign and reports overflow, and ptr must reach the end.
// For uint32_t both 4294967296 and -1 are refused, as is `12a`. On failure out keeps its old
// value.
template <class T>
bool ParseNumber(const std::string& text, T min, T& out) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min) return false;
  out = value;
  return true;
}

// "60,200,400": ascending whole numbers of at least 1.
bool ParseFrameList(const std::string& text, std::vector<int>& out) {
  out.clear();
  size_t from = 0;
  // The <= gives an empty piece after a trailing comma its own round: for "60," from becomes 3,
  // the text's size, and the empty piece fails to parse. For "60,200" from goes 0, 3, 7 and the
  // loop ends. Empty text fails in the same way.
  while (from <= text.size()) {
    const size_t comma = std::min(text.find(',', from), text.size());
    int frame = 0;
    if (!ParseNumber<int>(text.substr(from, comma - from), 1, frame)) return false;
    if (!out.empty() && frame <= out.back()) return false;
    out.push_back(frame);
    from = comma + 1;
  }
  return !out.empty();
}

// "120:0.09,0.04": a frame of at least 1, then two shares in [0, 1].
bool ParseTap(const std::string& text, DesktopOptions::Tap& out) {
  const size_t colon = text.find(':'), comma = text.find(',');
  if (colon == std::string::npos || comma == std::string::npos || comma < colon) return false;
  DesktopOptions::Tap tap;
  if (!ParseNumber<int>(text.substr(0, colon), 1, tap.frame)) return false;
  try {
    size_t used = 0;
    const std::string xs = text.substr(colon + 1, comma - colon - 1), ys = text.substr(comma + 1);
    tap.x = std::stof(xs, &used);
    // stof stops quietly at the first character it cannot use, so `used` must equal the length;
    // `0.5x` gives 3 against 4. With no number at all it throws, and the catch below refuses the
    // tap.
    if (used != xs.size()) return false;
    tap.y = std::stof(ys, &used);
    if (used != ys.size()) return false;
  } catch (const std::exception&) {
    return false;
  }
  if (tap.x < 0 || tap.x > 1 || tap.y < 0 || tap.y > 1) return false;
  out = tap;
  return true;
}

// "432x960": two whole numbers from 1 to MAX_SIDE.
bool ParseSize(const std::string& text, int& width, int& height) {
  constexpr int MAX_SIDE = 16384;
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  // Everything after the first x must be the height, so `432x960x2` fails on `960x2`. Both sides
  // are checked before either is stored.
  if (!ParseNumber<int>(text.substr(0, x), 1, w) || !ParseNumber<int>(text.substr(x + 1), 1, h)) return false;
  if (w > MAX_SIDE || h > MAX_SIDE) return false;
  width = w;
  height = h;
  return true;
}

std::string QualityNames() {
  std::string out;
  for (const std::string& n : QualitySettings::Names()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

bool DesktopOptions::Parse(const std::vector<std::string>& args, DesktopOptions& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  out = DesktopOptions{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own step then passes it. The reference a was bound
    // before that and keeps naming the option.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--creative") {
      out.creative = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--bot") {
      out.bot = true;
    } else if (a == "--stats") {
      out.stats = true;
    } else if (a == "--quality") {
      if (!value(v)) return fail("--quality needs a level name: " + QualityNames());
      const std::vector<std::string> names = QualitySettings::Names();
      const auto it = std::find(names.begin(), names.end(), v);
      if (it == names.end()) return fail("--quality: no level named '" + v + "' (" + QualityNames() + ")");
      out.quality = static_cast<int>(it - names.begin());
    } else if (a == "--audio-out") {
      if (!value(v) || v.empty()) return fail(a + " needs a path");
      out.audioOut = v;
    } else if (a == "--no-bot") {
      out.noBot = true;
    } else if (a == "--fast") {
      out.fast = true;
    } else if (a == "--data-dir" || a == "--assets" || a == "--screenshot" || a == "--record" || a == "--replay") {
      // The chain below picks the member that receives the path, and its last branch stands for
      // --replay. An option added to the condition above needs a branch of its own, or its path
      // would land in replay.
      if (!value(v) || v.empty()) return fail(a + " needs a path");
      (a == "--data-dir"     ? out.dataDir
       : a == "--assets"     ? out.assetDir
       : a == "--screenshot" ? out.screenshot
       : a == "--record"     ? out.record
                             : out.replay) = v;
    } else if (a == "--seed") {
      uint32_t seed = 0;
      if (!value(v) || !ParseNumber<uint32_t>(v, 0, seed))
        return fail("--seed needs a whole number from 0 to 4294967295");
      out.seed = seed;
    } else if (a == "--debug-mode") {
      out.debugMode = true;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a scene name");
      out.scene = v;
    } else if (a == "--debug-tab") {
      int tab = 0;
      if (!value(v) || !ParseNumber<int>(v, 0, tab) || tab > 3) return fail("--debug-tab needs a tab from 0 to 3");
      out.debugTab = tab;
      out.debugMode = true;
    } else if (a == "--window") {
      if (!value(v)) return fail("--window needs a window name, such as SkinShop");
      out.window = EnumFromName<WindowType>(v);
      if (!out.window) return fail("--window: no window named '" + v + "'");
    } else if (a == "--tap") {
      Tap tap;
      if (!value(v) || !ParseTap(v, tap))
        return fail("--tap needs FRAME:X,Y (a frame of at least 1, X and Y shares of the screen from 0 to 1)");
      out.taps.push_back(tap);
    } else if (a == "--fail-at") {
      if (!value(v) || !ParseNumber<int>(v, 1, out.failAt)) return fail("--fail-at needs a frame of at least 1");
    } else if (a == "--size") {
      if (!value(v) || !ParseSize(v, out.width, out.height))
        return fail("--size needs WIDTHxHEIGHT in whole points from 1 to 16384, such as 432x960");
    } else if (a == "--frames") {
      if (!value(v) || !ParseFrameList(v, out.shotFrames))
        return fail("--frames needs a whole number of at least 1, or ascending ones separated by commas");
      // The list ascends, so its last entry is the largest and ends the run.
      out.frames = out.shotFrames.back();
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }
  // 0 can only mean that --frames was absent, as its values start at 1.
  if (!out.screenshot.empty() && out.frames == 0) return fail("--screenshot needs --frames N");
  if (out.shotFrames.size() > 1 && !out.WritesSeries())
    return fail("--frames with several frames needs --screenshot DIR (a folder, not a .png file)");
  // --debug-tab has set debugMode as well, and width stands for the whole of --size because
  // ParseSize stores both sides or neither. --seed is let through, though a replay carries its own
  // seed.
  if (!out.replay.empty() && (!out.record.empty() || out.bot || !out.screenshot.empty() || out.frames > 0 ||
                              !out.scene.empty() || out.debugMode || out.debugTab || out.window || out.noBot ||
                              !out.taps.empty() || out.failAt > 0 || out.width > 0))
    return fail(
        "--replay plays a recording; it cannot be combined with --record, --bot, --screenshot, --frames, --scene, "
        "--size or the debug options");
  if (out.fast && out.replay.empty()) return fail("--fast goes with --replay");
  return true;
}

}  // namespace ml
