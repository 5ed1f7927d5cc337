#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec2.h"

namespace ml {

// A TrueType font and its glyph atlas: glyphs are rasterized once at
// BAKE_SIZE pixels into a one-byte-per-pixel coverage bitmap (rows from the
// top), ASCII at load and anything else on first use; labels scale the
// baked glyphs to their size. The GL backend uploads AtlasPixels() again
// whenever AtlasRevision() changes.
class Font {
 public:
  static constexpr float BAKE_SIZE = 64.f;
  static constexpr int PADDING = 2;

  // Sizes and places are in baked pixels, y up from the baseline.
  struct Glyph {
    float advance = 0;
    Vec2 offset;                 // lower-left corner of the bitmap from the pen position
    Vec2 size;                   // bitmap size (zero for blanks)
    int atlasX = 0, atlasY = 0;  // bitmap's top-left pixel in the atlas
  };

  // Null (with `error` naming the file) when it cannot be read or parsed.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string* error = nullptr);
  static std::shared_ptr<Font> FromMemory(std::string name, std::vector<unsigned char> ttf,
                                          std::string* error = nullptr);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name_; }
  // Vertical metrics at `size` pixels (descent is negative).
  float Ascent(float size) const { return ascent_ * size / BAKE_SIZE; }
  float Descent(float size) const { return descent_ * size / BAKE_SIZE; }
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size / BAKE_SIZE; }

  // The glyph of a code point, baked on first use; fonts without it give
  // their '?' glyph.
  const Glyph& GetGlyph(char32_t codepoint);
  bool HasGlyph(char32_t codepoint) const;
  float Kerning(char32_t left, char32_t right) const;

  // Texture coordinates (rows from the top) of a glyph's bitmap corners.
  Vec2 UvTopLeft(const Glyph& g) const;
  Vec2 UvBottomRight(const Glyph& g) const;

  int AtlasWidth() const { return atlasWidth_; }
  int AtlasHeight() const { return atlasHeight_; }
  const std::vector<unsigned char>& AtlasPixels() const { return atlas_; }
  uint64_t AtlasRevision() const { return revision_; }

 private:
  struct Impl;
  Font();
  int GlyphIndex(char32_t codepoint) const;
  bool Bake(char32_t codepoint, Glyph& out);
  bool Reserve(int w, int h, int& x, int& y);

  std::string name_;
  std::unique_ptr<Impl> impl_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<unsigned char> atlas_;
  int atlasWidth_ = 1024, atlasHeight_ = 512;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t revision_ = 1;
};

}  // namespace ml
