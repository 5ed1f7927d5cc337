#pragma once
#include <string>
#include <vector>

namespace ml {

// stb_truetype trusts every offset and count in a font file. This walks the
// tables it reads (the directory, cmap's chosen subtable, head, hhea, maxp,
// hmtx, loca, every glyph outline, and GPOS pair lookups or kern) and
// refuses a file where any of them points outside the buffer or takes a
// path stb cannot follow (a composite glyph that includes itself, a cmap
// format it asserts on). A font that passes is safe to hand to stb.
class TrueTypeCheck {
 public:
  // Empty when the font is safe; otherwise what is wrong with it.
  static std::string Problem(const std::vector<unsigned char>& ttf);
};

}  // namespace ml
