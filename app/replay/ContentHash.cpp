/*
 * Computes one number for the content of a folder. A readable packed hash file settles it at once;
 * otherwise the files are listed, sorted, and mixed one after another into a running FNV-1a state.
 */
#include "app/replay/ContentHash.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace ml {
namespace {

constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

void Mix(uint64_t& h, const char* data, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // Without the unsigned cast, a byte above 0x7f could sign-extend and change the upper bits of
    // the state on some platforms.
    h ^= static_cast<unsigned char>(data[i]);
    h *= FNV_PRIME;
  }
}

void MixFile(uint64_t& h, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read is usually short, so gcount says how much of the buffer is fresh.
    Mix(h, buffer, static_cast<size_t>(in.gcount()));
  }
}

bool ReadPackedHash(const std::filesystem::path& file, uint64_t& hash) {
  std::ifstream in(file);
  std::string text;
  if (!(in >> text) || text.size() != 16) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), hash, 16);
  // Both tests are needed: "12x4..." parses without an error but stops at the x.
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

uint64_t ContentHash(const std::filesystem::path& folder) {
  uint64_t packed = 0;
  if (ReadPackedHash(folder / PACKED_HASH_FILE, packed)) return packed;
  std::error_code ec;
  std::vector<std::string> files;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(std::filesystem::relative(it->path(), folder, ec).generic_string());
  if (ec || files.empty()) return 0;
  // Sorted by bytes, not by the locale: the same order on every platform.
  std::sort(files.begin(), files.end());
  uint64_t h = FNV_OFFSET;
  for (const std::string& name : files) {
    // The extra byte is the terminating zero, which marks where the name ends.
    Mix(h, name.c_str(), name.size() + 1);
    const uint64_t size = std::filesystem::file_size(folder / name, ec);
    // Low byte first by shifting, so the result does not depend on the machine's byte order.
    for (int i = 0; i < 8; ++i) {
      const char byte = static_cast<char>((size >> (8 * i)) & 0xffu);
      Mix(h, &byte, 1);
    }
    MixFile(h, folder / name);
  }
  return h;
}

}  // namespace ml
