/*
 * Turns the command-line words into a checked SimOptions value. One pass over the words fills a
 * local copy with the help of the two number parsers; the rules that join several options are
 * applied after it, so the order of the words does not matter to them. The caller's value is
 * written as the last step, so a failed parse leaves it untouched and gives one message instead.
 * The number of worlds is worked out from the level counts, and the parser uses that number itself
 * to check --record.
 */
#include "app/sim/SimOptions.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace ml {
namespace {

// Returns false in every case so a caller can report and leave in one statement. A null `error`
// drops the message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The whole text must be the number: "12x" stops at the x and is refused, as is a value too large
// for T. from_chars accepts no leading plus or space, and a minus only for signed types, so "-1"
// is no seed.
template <class T>
std::optional<T> ParseInteger(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// strtof, not stof: the browser build has no exceptions to catch.
std::optional<float> ParsePositiveSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  const float value = std::strtof(text.c_str(), &end);
  // strtof reads "inf" and "nan" as numbers. The isfinite test is needed for nan in particular,
  // since `nan <= 0` is false.
  if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

bool SimOptions::Parse(const std::vector<std::string>& args, SimOptions& out, std::string* error) {
  SimOptions o;
  bool worldLevelsGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Splits at the first '=', so "--data-dir=a=b" gives the value "a=b". A word without the
    // leading "--" stays whole.
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // Taking the next word moves `i` past it, so an option may call this just once. "--scene="
    // gives an empty string rather than nullopt, which is why text options test for both.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    const bool isFlag = name == "--help" || name == "-h" || name == "--trace" || name == "--debug-mode" ||
                        name == "--stats" || name == "--economy" || name == "--allow-other-content";
    // Tested before the chain below, so "--trace=0" is an error instead of switching the trace on.
    if (isFlag && inlineValue) return Fail(error, name + " takes no value");
    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--trace") {
      o.trace = true;
    } else if (name == "--debug-mode") {
      o.debugMode = true;
    } else if (name == "--scene") {
      const auto text = value();
      if (!text || text->empty()) return Fail(error, "--scene needs a scene name");
      o.scene = *text;
    } else if (name == "--stats") {
      o.stats = true;
    } else if (name == "--economy") {
      o.economy = true;
    } else if (name == "--allow-other-content") {
      o.allowOtherContent = true;
    } else if (name == "--world-levels") {
      const auto text = value();
      const auto n = text ? ParseInteger<int>(*text) : std::nullopt;
      if (!n || *n < 0 || *n > MAX_LEVELS)
        return Fail(error, "--world-levels needs a whole number from 0 to " + std::to_string(MAX_LEVELS));
      o.worldLevels = *n;
      worldLevelsGiven = true;
    } else if (name == "--jobs") {
      const auto text = value();
      const auto n = text ? ParseInteger<int>(*text) : std::nullopt;
      if (!n || *n < 1 || *n > MAX_JOBS)
        return Fail(error, "--jobs needs a whole number from 1 to " + std::to_string(MAX_JOBS));
      o.jobs = *n;
    } else if (name == "--record" || name == "--replay" || name == "--report") {
      const auto text = value();
      if (!text || text->empty()) return Fail(error, name + " needs a file");
      (name == "--record" ? o.record : name == "--replay" ? o.replay : o.report) = *text;
    } else if (name == "--levels") {
      const auto text = value();
      const auto n = text ? ParseInteger<int>(*text) : std::nullopt;
      if (!n || *n < 1 || *n > MAX_LEVELS)
        return Fail(error, "--levels needs a whole number from 1 to " + std::to_string(MAX_LEVELS));
      o.levels = *n;
    } else if (name == "--seed") {
      const auto text = value();
      const auto s = text ? ParseInteger<uint32_t>(*text) : std::nullopt;
      if (!s) return Fail(error, "--seed needs a whole number from 0 to 4294967295");
      o.seed = *s;
    } else if (name == "--data-dir") {
      const auto text = value();
      if (!text || text->empty()) return Fail(error, "--data-dir needs a folder");
      o.dataDir = *text;
    } else if (name == "--assets") {
      const auto text = value();
      if (!text || text->empty()) return Fail(error, "--assets needs a folder");
      o.assetDir = *text;
    } else if (name == "--max-seconds-per-level") {
      const auto text = value();
      const auto t = text ? ParsePositiveSeconds(*text) : std::nullopt;
      if (!t) return Fail(error, "--max-seconds-per-level needs a number of seconds above 0");
      o.maxSecondsPerLevel = *t;
    } else {
      return Fail(error, "unknown argument " + args[i]);
    }
  }
  if (!o.report.empty()) o.economy = true;
  // An explicit --world-levels 0 is kept here; without worldLevelsGiven it would look the same as
  // the default 0.
  if (!worldLevelsGiven && (o.jobs > 0 || !o.report.empty())) o.worldLevels = DEFAULT_WORLD_LEVELS;
  // Has to follow the default split above: --record with --report and 250 levels has become three
  // worlds by now and is refused.
  if (!o.record.empty() && o.Worlds() > 1)
    return Fail(error, "--record takes one world: at most --world-levels levels, or --world-levels 0");
  if (!o.replay.empty() && (!o.record.empty() || !o.report.empty()))
    return Fail(error, "--replay plays a recording; it cannot be combined with --record or --report");
  if (o.allowOtherContent && o.replay.empty()) return Fail(error, "--allow-other-content goes with --replay");
  out = std::move(o);
  return true;
}

int SimOptions::Worlds() const {
  if (worldLevels == 0 || levels <= worldLevels) return 1;
  // Rounds up: 250 levels in worlds of 100 give 349 / 100 = 3. Parse caps both numbers at
  // MAX_LEVELS, so the sum fits an int.
  return (levels + worldLevels - 1) / worldLevels;
}

}  // namespace ml
