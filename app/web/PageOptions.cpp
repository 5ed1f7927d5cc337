/*
 * Turns the page's query string into start options. FromPage fetches the text from the browser and
 * FromQuery cuts it at '&' and '=', passing values to small parsers. A value that a parser refuses
 * becomes unset, empty or 1 rather than an error. Nothing is percent-decoded, so a value has to
 * stand in the address literally.
 */
#include "app/web/PageOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <emscripten/emscripten.h>
#include <string>

namespace ml {
namespace {

// The whole text must be a decimal number that fits 32 bits: "12" gives 12, while "", "12a", "-1"
// and "4294967296" give nothing.
std::optional<uint32_t> ParseNumber(std::string_view text) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

// 0 becomes 1, 20 becomes 8, and text that is no number gives 1.
int ParsePace(std::string_view text) {
  const std::optional<uint32_t> n = ParseNumber(text);
  return n ? static_cast<int>(std::clamp<uint32_t>(*n, 1, PageOptions::MAX_PACE)) : 1;
}

std::string PlainSceneName(std::string_view text) {
  // The lambdas take unsigned char because isalnum is undefined for negative values, which a plain
  // char can hold.
  const bool plain = !text.empty() && text.size() <= 64 &&
                     std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  return plain ? std::string(text) : std::string();
}

// Only a file of this site, below the page: the name cannot reach another
// origin ("//host/…", "https:…") or climb out ("..").
std::string RelativeFileName(std::string_view text) {
  const bool plain = !text.empty() && text.size() <= 200 && text.front() != '/' &&
                     text.find("..") == std::string_view::npos && text.find("//") == std::string_view::npos &&
                     std::all_of(text.begin(), text.end(), [](unsigned char c) {
                       return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/';
                     });
  return plain ? std::string(text) : std::string();
}

}  // namespace

// The last of several equal names wins, even when its value is refused: "seed=3&seed=x" leaves the
// seed unset. A name without '=' has an empty value, so a bare "bot" does not turn the bot on.
PageOptions PageOptions::FromQuery(std::string_view query) {
  PageOptions o;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const size_t eq = pair.find('=');
    const std::string_view name = pair.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    if (name == "seed") o.seed = ParseNumber(value);
    if (name == "bot") o.bot = value == "1" || value == "true";
    if (name == "scene") o.scene = PlainSceneName(value);
    if (name == "debug") o.debug = value == "1";
    if (name == "pace") o.pace = ParsePace(value);
    if (name == "replay") o.replay = RelativeFileName(value);
    if (name == "fast") o.fast = value == "1" || value == "true";
    if (name == "othercontent") o.otherContent = value == "1";
  }
  return o;
}

PageOptions PageOptions::FromPage() {
  const int length = EM_ASM_INT({ return lengthBytesUTF8(location.search); });
  std::string query(static_cast<size_t>(length), '\0');
  // The extra byte is the terminating zero, which lands on the string's own terminator.
  EM_ASM({ stringToUTF8(location.search, $0, $1); }, query.data(), length + 1);
  return FromQuery(query);
}

}  // namespace ml
