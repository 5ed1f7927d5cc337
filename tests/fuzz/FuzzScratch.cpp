/*
 * Prepares what the fuzz targets read and write: one scratch tree per process, created on the
 * first ScratchDir call, with the other folders built below it. Function-local statics carry the
 * shared state, so the tree and the headless platform outlast single inputs, while FreshDir and
 * WriteBytes replace the contents each time.
 */
#include "tests/fuzz/FuzzScratch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ml::fuzz {
namespace fs = std::filesystem;

namespace {

struct Scratch {
  fs::path dir;
  Scratch() {
    std::error_code ec;
    // The error_code overload answers false where /dev/shm does not exist, instead of throwing,
    // and the system temp folder is used.
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps fuzz jobs running side by side out of each other's files.
    dir = base / ("moneylane-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

}  // namespace

const fs::path& ScratchDir() {
  static Scratch scratch;
  return scratch.dir;
}

fs::path FreshDir(std::string_view name) {
  const fs::path dir = ScratchDir() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

HeadlessPlatform& QuietPlatform(const fs::path& dataDir) {
  static HeadlessPlatform* platform = [&dataDir] {
    HeadlessPlatform::Options options;
    options.dataDir = dataDir;
    // Held by a plain pointer and not deleted, so no static destructor tears the platform down at
    // exit.
    return new HeadlessPlatform(options);
  }();
  platform->ClearLog();
  return *platform;
}

void WriteBytes(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

ScratchAssets::ScratchAssets(std::string_view folder) : root_(ScratchDir() / "assets") {
  const fs::path shipped = fs::path(MONEYLANE_SOURCE_DIR) / "assets";
  fs::remove_all(root_);
  fs::create_directories(root_ / folder);
  for (const auto& entry : fs::directory_iterator(shipped)) {
    const fs::path name = entry.path().filename();
    // With "prefabs", each file in it gets its own link and new files land in the scratch tree;
    // "config" becomes a single link to the shipped folder.
    if (name == folder) {
      for (const auto& inner : fs::directory_iterator(entry.path()))
        fs::create_symlink(inner.path(), root_ / name / inner.path().filename());
    } else {
      fs::create_symlink(entry.path(), root_ / name);
    }
  }
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace ml::fuzz
