/*
 * Looks up image sizes by asset path, reading just the first 24 bytes of the file on a miss and
 * remembering the result, failures included, until the root changes or Set replaces it.
 */
#include "engine/ui/TextureSizes.h"

#include <array>
#include <cstring>
#include <fstream>

namespace ml {

void TextureSizes::SetRoot(const std::filesystem::path& root) {
  // Same text first: path == compares element by element, and this runs each frame.
  if (root.native() == root_.native() || root == root_) return;
  root_ = root;
  // Sizes stored through Set are dropped as well, so they must be given again.
  sizes_.clear();
}

Vec2 TextureSizes::SizeOf(std::string_view assetPath) {
  if (auto it = sizes_.find(assetPath); it != sizes_.end()) return it->second;
  const Vec2 size = ReadPngSize(root_ / std::filesystem::path(assetPath));
  sizes_.emplace(std::string(assetPath), size);
  return size;
}

Vec2 TextureSizes::ReadPngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {};
  static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head.data(), SIGNATURE, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) return {};
  auto be32 = [&](int at) {
    return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
           uint32_t(head[at + 3]);
  };
  // IHDR data follows the 8-byte signature, 4-byte length and 4-byte type, which puts width at 16
  // and height at 20.
  return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

}  // namespace ml
