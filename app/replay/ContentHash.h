#pragma once
#include <cstdint>
#include <filesystem>

namespace ml {

// A 64-bit FNV-1a hash of a content folder: every regular file below it, in
// the order of their relative paths, as path, size and bytes. Any edit,
// addition, removal or rename changes it. Zero when the folder cannot be read.
uint64_t ContentHash(const std::filesystem::path& folder);

}  // namespace ml
