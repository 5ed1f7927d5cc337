#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml::test {

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Log lines of the headless platform that contain `needle`.
inline int CountLogLines(const HeadlessPlatform& platform, std::string_view needle) {
  int n = 0;
  for (const auto& line : platform.LogLines()) n += line.text.find(needle) != std::string::npos;
  return n;
}

}  // namespace ml::test

#include <memory>
#include <random>

#include "engine/assets/Assets.h"

namespace ml::test {

// An assets folder of its own, current while the object lives.
class TempAssets {
 public:
  TempAssets() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("moneylane-assets-" + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "config");
  }
  ~TempAssets() {
    assets_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  void Config(std::string_view name, std::string_view json) {
    WriteText(root_ / "config" / (std::string(name) + ".json"), json);
  }
  // Makes the folder's database current (after the files are written).
  Assets& Open() {
    assets_ = std::make_unique<Assets>(root_);
    return *assets_;
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<Assets> assets_;
};

}  // namespace ml::test
