#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

namespace ml {

class Font;

// GPU copies of the textures the renderer samples: image files under the
// assets folder (decoded once, kept for the process), font glyph atlases
// (uploaded again when the font bakes new glyphs) and two 1×1 stand-ins.
// Image rows are uploaded bottom row first, so texture v = 0 is the bottom
// of the picture; atlas rows go in top row first, as the font keeps them.
class GlTextureCache {
 public:
  explicit GlTextureCache(const GlApi& gl);
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // An image by its assets-relative path; 0 when it is missing, unreadable
  // or names a place outside the assets folder (logged once per path).
  GLuint Asset(const std::string& path, bool repeat);
  // The coverage atlas of `font` (one byte per pixel, in the red channel).
  GLuint Atlas(const Font& font);
  GLuint White() const { return white_; }
  // Transparent black: what a render texture shows before it is drawn.
  GLuint Clear() const { return clear_; }

 private:
  struct Image {
    GLuint id = 0;
  };
  struct AtlasCopy {
    GLuint id = 0;
    std::string name;
    uint64_t revision = 0;
    int width = 0, height = 0;
  };
  GLuint MakeTexture(int width, int height, GLint internalFormat, GLenum format, const void* pixels, GLint wrap);

  const GlApi& gl_;
  GLuint white_ = 0;
  GLuint clear_ = 0;
  std::unordered_map<std::string, Image> images_;
  std::unordered_map<const Font*, AtlasCopy> atlases_;
};

}  // namespace ml
