#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace ml {

class Font;

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextSettings {
  float fontSize = 36.f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wordWrapping = false;
  float lineSpacing = 1.f;  // multiple of the font's line height
};

// One glyph placed in a label's rectangle.
struct PlacedGlyph {
  Rect box;            // local space of the label
  int atlasX, atlasY;  // bitmap's top-left pixel in the font atlas
  Vec2 atlasSize;      // bitmap size in atlas pixels
  Color color;
  bool tagged;  // colour from markup rather than the label
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  Vec2 size;  // of the text block
  int lineCount = 0;
  bool fits = true;  // the block lies inside the rectangle
};

// Lines, wrapping, alignment and glyph placement of coloured runs.
namespace TextLayout {

TextLayoutResult Layout(Font& font, const std::vector<TextRun>& runs, const TextSettings& settings, const Rect& rect);
// The block size the runs take at a size (width unbounded unless wrapping
// inside `wrapWidth`).
Vec2 Measure(Font& font, const std::vector<TextRun>& runs, const TextSettings& settings, float wrapWidth);
// The largest size in [minSize, maxSize] at which the runs fit `rect`
// (minSize when none does).
float FitSize(Font& font, const std::vector<TextRun>& runs, TextSettings settings, const Rect& rect, float minSize,
              float maxSize);

}  // namespace TextLayout
}  // namespace ml
