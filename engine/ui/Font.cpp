/*
 * Opens a TrueType font through stb_truetype and turns its glyphs into coverage bitmaps in one
 * shared atlas. Load reads the bytes and hands them to FromMemory, which checks them, derives the
 * metrics and bakes printable ASCII. Later lookups go through GetGlyph, which bakes a glyph it
 * does not hold by way of Bake and Reserve, then caches it. Placing a bitmap raises the revision
 * and may grow the atlas, so texture coordinates taken earlier can go stale.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

// Compiled here alone, with internal linkage, so another user of
// stb_truetype in the program cannot clash with it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/ui/TrueTypeCheck.h"

namespace ml {

struct Font::Impl {
  // stbtt_fontinfo keeps a pointer into these bytes, so they must live as long as info and not be
  // reallocated once it is set up.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "font file not found: " + file.string();
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto font = FromMemory(file.stem().string(), std::move(bytes), error);
  if (!font && error) *error += " (" + file.string() + ")";
  return font;
}

std::shared_ptr<Font> Font::FromMemory(std::string name, std::vector<unsigned char> ttf, std::string* error) {
  std::shared_ptr<Font> font(new Font());
  font->name_ = std::move(name);
  Impl& impl = *font->impl_;
  impl.data = std::move(ttf);
  // stb reads whatever offsets the file holds: check them first.
  if (const std::string problem = TrueTypeCheck::Problem(impl.data); !problem.empty()) {
    if (error) *error = "not a usable TrueType font: " + font->name_ + ": " + problem;
    return nullptr;
  }
  if (!stbtt_InitFont(&impl.info, impl.data.data(), 0)) {
    if (error) *error = "not a TrueType font: " + font->name_;
    return nullptr;
  }
  // Turns font units into baked pixels so that ascent minus descent spans BAKE_SIZE: for 1900 and
  // -500 the scale is 64 / 2400, giving about 50.7 and -13.3.
  impl.scale = stbtt_ScaleForPixelHeight(&impl.info, BAKE_SIZE);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
  font->ascent_ = ascent * impl.scale;
  font->descent_ = descent * impl.scale;
  font->lineGap_ = gap * impl.scale;
  font->atlas_.assign(size_t(font->atlasWidth_) * font->atlasHeight_, 0);
  for (char32_t c = 32; c < 127; ++c) font->GetGlyph(c);
  return font;
}

// A map entry past the glyph count reads as the missing glyph: stb would
// index the metrics with it unchecked.
int Font::GlyphIndex(char32_t codepoint) const {
  const int glyph = stbtt_FindGlyphIndex(&impl_->info, int(codepoint));
  return glyph < impl_->info.numGlyphs ? glyph : 0;
}

bool Font::HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

float Font::Kerning(char32_t left, char32_t right) const {
  return stbtt_GetGlyphKernAdvance(&impl_->info, GlyphIndex(left), GlyphIndex(right)) * impl_->scale;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
  // The '?' test ends the recursion: a font without that glyph bakes its missing glyph instead.
  if (!HasGlyph(codepoint) && codepoint != U'?') return glyphs_[codepoint] = GetGlyph(U'?');
  Glyph g;
  Bake(codepoint, g);
  return glyphs_[codepoint] = g;
}

bool Font::Bake(char32_t codepoint, Glyph& out) {
  const stbtt_fontinfo& info = impl_->info;
  const float s = impl_->scale;
  const int glyph = GlyphIndex(codepoint);
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
  out.advance = advance * s;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, glyph, s, s, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return true;
  int ax = 0, ay = 0;
  // With no room left, the glyph keeps the advance set above and a zero size, and GetGlyph caches
  // it like that.
  if (!Reserve(w + 2 * PADDING, h + 2 * PADDING, ax, ay)) return false;
  out.atlasX = ax + PADDING;
  out.atlasY = ay + PADDING;
  out.size = {float(w), float(h)};
  // stb counts y downwards, so a box whose bottom lies 12 below the baseline gets offset -12.
  out.offset = {float(x0), float(-y1)};
  // The atlas pointer must be taken after Reserve, whose resize may move the buffer.
  stbtt_MakeGlyphBitmap(&info, atlas_.data() + size_t(out.atlasY) * atlasWidth_ + out.atlasX, w, h, atlasWidth_, s, s,
                        glyph);
  ++revision_;
  return true;
}

// Shelf packing; the atlas doubles in height when full (up to 4096 rows).
bool Font::Reserve(int w, int h, int& x, int& y) {
  if (w > atlasWidth_) return false;
  if (shelfX_ + w > atlasWidth_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  while (shelfY_ + h > atlasHeight_) {
    if (atlasHeight_ >= 4096) return false;
    atlasHeight_ *= 2;
    // The width stays fixed, so new rows go at the end and baked pixels keep their places.
    atlas_.resize(size_t(atlasWidth_) * atlasHeight_, 0);
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

// Divides by the current height, so growth changes the result: row 256 gives 0.5 in 512 rows and
// 0.25 in 1024.
Vec2 Font::UvTopLeft(const Glyph& g) const { return {float(g.atlasX) / atlasWidth_, float(g.atlasY) / atlasHeight_}; }

Vec2 Font::UvBottomRight(const Glyph& g) const {
  return {(g.atlasX + g.size.x) / atlasWidth_, (g.atlasY + g.size.y) / atlasHeight_};
}

}  // namespace ml
