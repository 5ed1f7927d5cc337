/*
 * Splits label markup into coloured runs, and strips it by joining the text of those runs. Parse
 * walks the text with a stack of colours whose bottom entry is the base colour. Plain text is held
 * back as a pending stretch and flushed in the current colour just before a tag pushes or pops.
 */
#include "engine/ui/RichText.h"

namespace ml::RichText {
namespace {

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color, bool tagged) {
  if (text.empty()) return;
  // The flag must match too, so text tagged with the base colour stays apart from untagged text.
  if (!runs.empty() && runs.back().color == color && runs.back().tagged == tagged) {
    runs.back().text.append(text);
    return;
  }
  runs.push_back({std::string(text), color, tagged});
}

}  // namespace

std::vector<TextRun> Parse(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack{base};
  size_t i = 0;
  size_t plainFrom = 0;
  auto flushTo = [&](size_t end) {
    Append(runs, text.substr(plainFrom, end - plainFrom), stack.back(), stack.size() > 1);
  };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = text.find('>', i);
    // Without a further '>' no later tag can close either; the final flush keeps the rest as text.
    if (close == std::string_view::npos) break;
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    bool consumed = false;
    if (tag == "/color") {
      if (stack.size() > 1) {
        flushTo(i);
        stack.pop_back();
        consumed = true;
      }
    } else if (tag.starts_with("color=")) {
      Color c;
      if (Color::ParseHtmlString(Unquote(tag.substr(6)), c)) {
        flushTo(i);
        stack.push_back({c.r, c.g, c.b, c.a * base.a});
        consumed = true;
      }
    }
    if (consumed) {
      i = close + 1;
      plainFrom = i;
    } else {
      // Only the '<' is skipped, so a valid tag opening before the same '>' is still found.
      ++i;
    }
  }
  flushTo(text.size());
  return runs;
}

std::string Strip(std::string_view text) {
  std::string out;
  for (const TextRun& r : Parse(text, Color::White())) out += r.text;
  return out;
}

}  // namespace ml::RichText
