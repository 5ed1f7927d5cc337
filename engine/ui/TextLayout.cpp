/*
 * Turns coloured text runs into lines and positioned glyph boxes, and searches for a font size
 * that fits. Runs are flattened into one list of code points that keep their colour, so breaking
 * and kerning work across run borders. BreakLines then yields index ranges into that list; Measure
 * takes just their block size, while Layout also places the glyphs. FitSize calls Measure
 * repeatedly. Glyph metrics are scaled by font size over the bake size.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace ml::TextLayout {
namespace {

// Slack in UI units, so that rounding in summed advances doesn't wrap or reject text that fits
// exactly.
constexpr float FIT_EPSILON = 0.01f;

struct Char {
  char32_t cp;
  Color color;
  bool tagged;
};

// Decodes UTF-8; malformed bytes read as U+FFFD.
void Decode(const std::string& s, Color color, bool tagged, std::vector<Char>& out) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // The lead byte gives its low bits and each continuation byte adds six: C3 A9 starts as 3 and
    // becomes E9.
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      ok = (cc >> 6) == 2;
      cp = (cp << 6) | (cc & 0x3f);
    }
    out.push_back({ok ? cp : U'\uFFFD', color, tagged});
    // After a bad sequence only one byte is skipped, so a valid character right behind it is still
    // read.
    i += ok ? len : 1;
  }
}

struct Line {
  size_t begin, end;  // into the char list, end exclusive
  float width;
};

float Advance(Font& font, const std::vector<Char>& chars, size_t i, float scale) {
  float a = font.GetGlyph(chars[i].cp).advance;
  if (i + 1 < chars.size()) a += font.Kerning(chars[i].cp, chars[i + 1].cp);
  return a * scale;
}

float WidthOf(Font& font, const std::vector<Char>& chars, size_t b, size_t e, float scale) {
  float w = 0;
  for (size_t i = b; i < e; ++i) w += Advance(font, chars, i, scale);
  return w;
}

// Breaks at newlines and, when wrapping, at the last blank that fits (or
// inside a word longer than the line).
std::vector<Line> BreakLines(Font& font, const std::vector<Char>& chars, float scale, float wrapWidth) {
  std::vector<Line> lines;
  size_t begin = 0;
  // The end itself is a valid start: empty text, or the text after a final newline, still yields
  // one empty line.
  while (begin <= chars.size()) {
    size_t end = begin;
    float width = 0;
    size_t lastBlank = SIZE_MAX;
    while (end < chars.size() && chars[end].cp != U'\n') {
      const float a = Advance(font, chars, end, scale);
      // The first character is always accepted, even if it is wider than the line; otherwise begin
      // would never advance.
      if (wrapWidth > 0 && width + a > wrapWidth + FIT_EPSILON && end > begin) {
        if (lastBlank != SIZE_MAX) end = lastBlank;
        break;
      }
      if (chars[end].cp == U' ') lastBlank = end;
      width += a;
      ++end;
    }
    size_t trimmed = end;
    while (trimmed > begin && chars[trimmed - 1].cp == U' ') --trimmed;
    // Measured again, because the break may lie before characters already added to width.
    lines.push_back({begin, trimmed, WidthOf(font, chars, begin, trimmed, scale)});
    if (end >= chars.size()) break;
    begin = end + 1;  // skip the newline or the blank we broke at
    // A break inside a word consumes nothing, so that character opens the next line.
    if (chars[end].cp != U'\n' && chars[end].cp != U' ') begin = end;
  }
  return lines;
}

std::vector<Char> Flatten(const std::vector<TextRun>& runs) {
  std::vector<Char> chars;
  for (const TextRun& r : runs) Decode(r.text, r.color, r.tagged, chars);
  return chars;
}

Vec2 BlockSize(Font& font, const std::vector<Line>& lines, const TextSettings& s) {
  float w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  const float lineAdvance = font.LineHeight(s.fontSize) * s.lineSpacing;
  // The first line counts its full ascent to descent, later ones add the line advance: 30 and -10
  // with an advance of 44 make 128 for three lines.
  const float h =
      lines.empty() ? 0 : (font.Ascent(s.fontSize) - font.Descent(s.fontSize)) + lineAdvance * float(lines.size() - 1);
  return {w, h};
}

}  // namespace

Vec2 Measure(Font& font, const std::vector<TextRun>& runs, const TextSettings& settings, float wrapWidth) {
  const std::vector<Char> chars = Flatten(runs);
  const float scale = settings.fontSize / Font::BAKE_SIZE;
  return BlockSize(font, BreakLines(font, chars, scale, settings.wordWrapping ? wrapWidth : 0), settings);
}

TextLayoutResult Layout(Font& font, const std::vector<TextRun>& runs, const TextSettings& s, const Rect& rect) {
  TextLayoutResult out;
  const std::vector<Char> chars = Flatten(runs);
  const float scale = s.fontSize / Font::BAKE_SIZE;
  const std::vector<Line> lines = BreakLines(font, chars, scale, s.wordWrapping ? rect.width : 0);
  out.size = BlockSize(font, lines, s);
  out.lineCount = int(lines.size());
  out.fits = out.size.x <= rect.width + FIT_EPSILON && out.size.y <= rect.height + FIT_EPSILON;

  // The enum runs row by row, three columns each: MiddleRight is 5, so column 2 and row 1.
  const int column = int(s.alignment) % 3;
  const int row = int(s.alignment) / 3;
  float top = rect.YMax();
  if (row == 1) top = rect.Center().y + out.size.y * 0.5f;
  if (row == 2) top = rect.y + out.size.y;
  const float lineAdvance = font.LineHeight(s.fontSize) * s.lineSpacing;
  float baseline = top - font.Ascent(s.fontSize);
  for (const Line& line : lines) {
    float x = rect.x;
    if (column == 1) x = rect.Center().x - line.width * 0.5f;
    if (column == 2) x = rect.XMax() - line.width;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Font::Glyph& g = font.GetGlyph(chars[i].cp);
      if (g.size.x > 0 && g.size.y > 0) {
        const Rect box{x + g.offset.x * scale, baseline + g.offset.y * scale, g.size.x * scale, g.size.y * scale};
        out.glyphs.push_back({box, g.atlasX, g.atlasY, g.size, chars[i].color, chars[i].tagged});
      }
      x += Advance(font, chars, i, scale);
    }
    baseline -= lineAdvance;
  }
  return out;
}

float FitSize(Font& font, const std::vector<TextRun>& runs, TextSettings s, const Rect& rect, float minSize,
              float maxSize) {
  if (maxSize < minSize) std::swap(minSize, maxSize);
  auto fits = [&](float size) {
    s.fontSize = size;
    const Vec2 block = Measure(font, runs, s, rect.width);
    return block.x <= rect.width + FIT_EPSILON && block.y <= rect.height + FIT_EPSILON;
  };
  if (fits(maxSize)) return maxSize;
  if (!fits(minSize)) return minSize;
  // From here on lo is known to fit and hi is known not to, which is why lo is returned. A span of
  // 40 shrinks below 0.05 after ten halvings.
  float lo = minSize, hi = maxSize;
  for (int i = 0; i < 14 && hi - lo > 0.05f; ++i) {
    const float mid = 0.5f * (lo + hi);
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

}  // namespace ml::TextLayout
