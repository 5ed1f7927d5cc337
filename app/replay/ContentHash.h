#pragma once
#include <cstdint>
#include <filesystem>

namespace ml {

// A 64-bit FNV-1a hash of a content folder: every regular file below it, in
// the order of their relative paths, as path, size and bytes. Any edit,
// addition, removal or rename changes it. Zero when the folder cannot be read.
// A folder packed for the browser (its JSON without layout, its fonts cut to
// the characters shown) holds the hash of the folder it was packed from in
// PACKED_HASH_FILE, as 16 hex digits: that is its hash, so a replay recorded
// on the desktop plays in the browser on the same content.
uint64_t ContentHash(const std::filesystem::path& folder);

inline constexpr const char* PACKED_HASH_FILE = "content-hash.txt";

}  // namespace ml
