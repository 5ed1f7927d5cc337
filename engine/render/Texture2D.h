#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace ml {

// RGBA8 pixels in memory, rows bottom to top (GL order). Glyph atlases and
// screenshots use it; Revision() tells a backend to upload it again.
class Texture2D {
 public:
  // The largest side an image file may have: what every GL ES 3 phone can
  // sample, and a bound on what a file's header can make us allocate.
  static constexpr int MAX_IMAGE_SIDE = 4096;

  Texture2D() = default;
  Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  // x right, y up from the bottom row; out-of-range reads give clear black.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  std::vector<uint8_t>& Pixels() { return pixels_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  void Resize(int width, int height, Color32 fill = {0, 0, 0, 0});

  void Touch() { ++revision_; }
  uint64_t Revision() const { return revision_; }

  // Reads a PNG file or buffer (stb_image); the error names
  // the file and the cause. Sizes are read from the header first: an image
  // wider or taller than MAX_IMAGE_SIDE is refused undecoded.
  static bool Load(const std::filesystem::path& path, Texture2D& out, std::string* error = nullptr);
  static bool Decode(const std::vector<unsigned char>& bytes, Texture2D& out, std::string* error = nullptr);

  // Writes a PNG (top row first, as image files expect); the error names
  // the file and the cause.
  bool WritePng(const std::filesystem::path& path, std::string* error = nullptr) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t revision_ = 0;
};

}  // namespace ml
