#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace ml {

// A stretch of text drawn in one colour.
struct TextRun {
  std::string text;
  Color color;
  bool tagged = false;  // the colour comes from a <color> tag
  bool operator==(const TextRun&) const = default;
};

// The <color=…> markup of labels: <color=#rrggbb>, <color=#rrggbbaa>,
// <color=#rgb>, <color=red> (HTML names) and the quoted forms, closed by
// </color>; tags nest. Anything else that looks like a tag (unknown names,
// bad colours, a stray </color>) stays in the text as written.
namespace RichText {

// Runs in order; neighbouring runs of one colour are merged, empty ones
// dropped. The tag colour replaces `base`'s rgb and multiplies its alpha.
std::vector<TextRun> Parse(std::string_view text, Color base);
// The text without its markup.
std::string Strip(std::string_view text);

}  // namespace RichText
}  // namespace ml
