/*
 * Stands in for a real device with settable values: screen, clock, device data and storage faults
 * come from fields, and log lines are recorded. The constructor settles the data folder and fills
 * in a device description, and the destructor removes a folder that came from MakeTempDir.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <cstdio>
#include <random>
#include <system_error>

namespace ml {
namespace {
std::filesystem::path MakeTempDir() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (int i = 0; i < 100; ++i) {
    auto p = base / ("moneylane-" + std::to_string(rd()));
    std::error_code ec;
    // True only when the call made the folder itself, so a name already taken leads to another
    // try.
    if (std::filesystem::create_directory(p, ec)) return p;
  }
  return base;
}
}  // namespace

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(Options{}) {}

HeadlessPlatform::HeadlessPlatform(Options options) : options_(std::move(options)) {
  safeArea_ = {0, 0, options_.screen.x, options_.screen.y};
  if (options_.dataDir.empty()) {
    dataDir_ = MakeTempDir();
    ownsDataDir_ = true;
  } else {
    dataDir_ = options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
  }
  // An empty deviceModel stands for "no device given": the fields below are then overwritten, even
  // those the caller had set.
  if (options_.device.deviceModel.empty()) {
    options_.device.processorCount = 8;
    options_.device.processorFrequencyMHz = 2400;
    options_.device.systemMemoryMB = 6144;
    options_.device.graphicsMemoryMB = 2048;
    options_.device.graphicsDeviceName = "Headless";
    options_.device.graphicsShaderLevel = 45;
    options_.device.deviceModel = "Headless";
    options_.device.operatingSystem = "Headless";
  }
}

HeadlessPlatform::~HeadlessPlatform() {
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

// Resets the safe area to the full screen, so a custom SetSafeArea must come after it.
void HeadlessPlatform::SetScreenSize(Vec2 size) {
  options_.screen = size;
  safeArea_ = {0, 0, size.x, size.y};
}

// Since 0 means unpinned, the clock cannot be pinned to second 0.
int64_t HeadlessPlatform::UtcNowSeconds() const { return fixedNow_ != 0 ? fixedNow_ : Platform::UtcNowSeconds(); }

void HeadlessPlatform::Log(LogLevel level, std::string_view message) {
  log_.push_back({level, std::string(message)});
  if (options_.echoLog) Platform::Log(level, message);
}

}  // namespace ml
