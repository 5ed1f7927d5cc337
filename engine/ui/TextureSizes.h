#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Vec2.h"

namespace ml {

// Pixel sizes of image files under an assets folder, read from the file
// header once (PNG) so sprite rectangles can become texture coordinates
// without decoding the image.
class TextureSizes {
 public:
  explicit TextureSizes(std::filesystem::path root = {}) : root_(std::move(root)) {}
  void SetRoot(const std::filesystem::path& root);
  // Zero when the file is missing or not a PNG.
  Vec2 SizeOf(std::string_view assetPath);
  // For images that are made at run time or not PNG files.
  void Set(std::string_view assetPath, Vec2 size) { sizes_[std::string(assetPath)] = size; }

  static Vec2 ReadPngSize(const std::filesystem::path& file);

 private:
  std::filesystem::path root_;
  std::map<std::string, Vec2, std::less<>> sizes_;
};

}  // namespace ml
