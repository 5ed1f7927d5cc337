#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

// The one definition of stb_image and stb_image_write in the program.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
// Sprites are PNG: stb's other readers are never reached (its PNM header
// parser overflows an int on a long number, its JPEG Huffman tables write
// past their end on a table of more than 256 codes).
#define STBI_ONLY_PNG
// A PNG whose first IDAT chunk is empty makes stb_image copy zero bytes to a
// buffer it has not allocated yet (null): harmless, but the undefined-
// behaviour sanitizer stops there, so that one check is off for stb's code.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("nonnull-attribute"))), apply_to = function)
#endif
#include <stb_image.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace ml {

Texture2D::Texture2D(int width, int height, Color32 fill) { Resize(width, height, fill); }

void Texture2D::Resize(int width, int height, Color32 fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
  Touch();
}

Color32 Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  pixels_[i] = c.r;
  pixels_[i + 1] = c.g;
  pixels_[i + 2] = c.b;
  pixels_[i + 3] = c.a;
}

namespace {

std::string DecodeFailure() {
  const char* why = stbi_failure_reason();
  return why && *why ? why : "not a supported image";
}

// stb's header reader refuses the largest sizes without saying why; a PNG
// names its size in the first 24 bytes.
bool PngSize(const std::vector<unsigned char>& bytes, int64_t& w, int64_t& h) {
  static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0) return false;
  auto be32 = [&](size_t at) {
    return int64_t(bytes[at]) << 24 | int64_t(bytes[at + 1]) << 16 | int64_t(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  w = be32(16);
  h = be32(20);
  return true;
}

// stb grows its buffer to the length a data chunk claims before it looks
// for the bytes: a small file claiming 2 GB would take that much memory.
bool PngChunkRunsPastTheEnd(const std::vector<unsigned char>& bytes) {
  auto be32 = [&](size_t at) {
    return uint64_t(bytes[at]) << 24 | uint64_t(bytes[at + 1]) << 16 | uint64_t(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const uint64_t length = be32(at);
    if (length + 12 > bytes.size() - at) return true;  // length, type, data and checksum
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return false;
    at += size_t(length) + 12;
  }
  return false;
}

std::string TooLarge(int64_t w, int64_t h) {
  return "the image is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; the limit is " +
         std::to_string(Texture2D::MAX_IMAGE_SIDE) + " on each side";
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool Texture2D::WritePng(const std::filesystem::path& path, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write screenshot " + path.string() + ": " + why;
    return false;
  };
  if (Empty()) return fail("the image is empty");
  std::vector<uint8_t> png;
  // Negative stride from the last row flips bottom-up rows to top-down.
  const int stride = width_ * 4;
  const uint8_t* lastRow = pixels_.data() + static_cast<size_t>(height_ - 1) * stride;
  if (!stbi_write_png_to_func(AppendBytes, &png, width_, height_, 4, lastRow, -stride))
    return fail("PNG encoding failed");
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return fail(std::strerror(errno));
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) return fail("write failed");
  return true;
}

bool Texture2D::Load(const std::filesystem::path& path, Texture2D& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot load image " + path.string() + ": " + why;
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("file not found or unreadable");
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  if (!Decode(bytes, out, &why)) return fail(why);
  return true;
}

bool Texture2D::Decode(const std::vector<unsigned char>& bytes, Texture2D& out, std::string* error) {
  if (bytes.size() > size_t(std::numeric_limits<int>::max())) {
    if (error) *error = "the file is too large";
    return false;
  }
  int64_t pngW = 0, pngH = 0;
  if (PngSize(bytes, pngW, pngH) && (pngW > MAX_IMAGE_SIDE || pngH > MAX_IMAGE_SIDE)) {
    if (error) *error = TooLarge(pngW, pngH);
    return false;
  }
  if (PngSize(bytes, pngW, pngH) && PngChunkRunsPastTheEnd(bytes)) {
    if (error) *error = "a chunk of the file runs past its end (truncated or corrupt)";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
    if (error) *error = DecodeFailure();
    return false;
  }
  if (w <= 0 || h <= 0 || w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE) {
    if (error) *error = TooLarge(w, h);
    return false;
  }
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = DecodeFailure();
    return false;
  }
  out.Resize(w, h);
  // Texture2D files store the top row first; ours keeps the bottom row first.
  const size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(out.pixels_.data() + static_cast<size_t>(h - 1 - y) * stride, data + y * stride, stride);
  stbi_image_free(data);
  out.Touch();
  return true;
}

}  // namespace ml
