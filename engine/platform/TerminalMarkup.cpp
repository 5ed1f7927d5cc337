/*
 * Turns colour tags in a text into terminal escape codes, or strips them when colours are off,
 * using a stack so that a closing tag brings back the enclosing colour.
 */
#include "engine/platform/TerminalMarkup.h"

#include <cstdio>
#include <vector>

#include "engine/math/Color.h"

namespace ml::TerminalMarkup {
namespace {

constexpr std::string_view RESET = "\x1b[0m";

std::string_view Unquote(std::string_view v) {
  // The length check keeps a lone quote, which is both first and last character, from being
  // stripped.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::string Escape(const Color& c) {
  // Clamps to 0..255 and rounds: 0.5 gives 128.
  auto channel = [](float v) { return static_cast<int>(v < 0 ? 0 : v > 1 ? 255 : v * 255.f + 0.5f); };
  char code[32];
  std::snprintf(code, sizeof code, "\x1b[38;2;%d;%d;%dm", channel(c.r), channel(c.g), channel(c.b));
  return code;
}

}  // namespace

std::string Render(std::string_view text, bool colours) {
  std::string out;
  out.reserve(text.size() + 16);
  std::vector<std::string> open;  // escape of each open tag, innermost last
  size_t i = 0;
  while (i < text.size()) {
    // A '<' with no '>' after it is plain text.
    const size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += text[i++];
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    Color c;
    if (tag == "/color" && !open.empty()) {
      open.pop_back();
      // In red, then blue, closing blue writes red's code again; closing red writes the reset.
      if (colours) out += open.empty() ? std::string(RESET) : open.back();
    } else if (tag.starts_with("color=") && Color::ParseHtmlString(Unquote(tag.substr(6)), c)) {
      open.push_back(Escape(c));
      if (colours) out += open.back();
    } else {
      out.append(text.substr(i, close - i + 1));
    }
    i = close + 1;
  }
  // Keeps an unclosed tag from colouring later output.
  if (colours && !open.empty()) out += RESET;
  return out;
}

}  // namespace ml::TerminalMarkup
