#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml::fuzz {

// A folder of this process's own for the files a target writes, in memory
// when the machine has /dev/shm (every save is synced, which a disk makes
// slow), removed when the process ends.
const std::filesystem::path& ScratchDir();

// An empty folder `name` under the scratch folder, emptied again on each call.
std::filesystem::path FreshDir(std::string_view name);

// The process's one headless platform, made on the first call with its data
// folder at `dataDir` (later calls keep that folder), its log cleared for the
// next input.
HeadlessPlatform& QuietPlatform(const std::filesystem::path& dataDir);

void WriteBytes(const std::filesystem::path& file, const uint8_t* data, size_t size);

// A copy of the shipped assets folder made of links, in which `folder`
// ("prefabs", "config") is a real folder of links, so a target can put its
// input in beside the shipped files.
class ScratchAssets {
 public:
  explicit ScratchAssets(std::string_view folder);
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Stops the run at a broken property: libFuzzer saves the input.
void Require(bool holds, const char* what);

}  // namespace ml::fuzz
