#pragma once
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace ml {

// A fresh folder under the system's temporary one for a test's saves and
// files, removed with everything in it when the test is done.
struct TempFolder {
  std::filesystem::path path;

  explicit TempFolder(const std::string& purpose = "test") {
    path = std::filesystem::temp_directory_path() /
           ("moneylane-" + purpose + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

}  // namespace ml
