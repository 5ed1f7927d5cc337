#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace ml {

// The first-class backend without a window: a fixed screen, no device of
// its own (tests and bots push pointer events into Pointers()), a data
// folder of its own and a log kept in memory for tests.
class HeadlessPlatform final : public Platform {
 public:
  struct Options {
    Vec2 screen{1080, 1920};
    RuntimePlatform runtime = RuntimePlatform::Headless;
    std::filesystem::path dataDir;  // empty: a fresh temporary folder
    DeviceInfo device;
    bool echoLog = false;
    std::filesystem::path assetDir;  // empty: the default asset folder
  };
  HeadlessPlatform();
  explicit HeadlessPlatform(Options options);
  ~HeadlessPlatform() override;

  RuntimePlatform Runtime() const override { return options_.runtime; }
  Vec2 ScreenSize() const override { return options_.screen; }
  ScreenRect SafeArea() const override { return safeArea_; }
  void SetScreenSize(Vec2 size);
  void SetSafeArea(ScreenRect r) { safeArea_ = r; }
  void SetRuntime(RuntimePlatform r) { options_.runtime = r; }

  DeviceInfo Device() const override { return options_.device; }
  void SetDevice(DeviceInfo d) { options_.device = std::move(d); }
  int64_t UtcNowSeconds() const override;
  // Pins the clock (0 returns to the real clock).
  void SetUtcNow(int64_t seconds) { fixedNow_ = seconds; }

  void Log(LogLevel level, std::string_view message) override;
  struct LogLine {
    LogLevel level;
    std::string text;
  };
  const std::vector<LogLine>& LogLines() const { return log_; }
  void ClearLog() { log_.clear(); }

  std::filesystem::path DataDir() const override { return dataDir_; }
  bool DataDirIsScratch() const override { return ownsDataDir_; }
  const std::filesystem::path& AssetDir() const override {
    return options_.assetDir.empty() ? Platform::AssetDir() : options_.assetDir;
  }
  int InjectedStorageFault() const override { return storageFault_; }
  // Every storage write fails with `error` (ENOSPC: a full disk); 0 ends it.
  void SetStorageFault(int error) { storageFault_ = error; }
  void Vibrate(HapticType type) override { haptics_.push_back(type); }
  const std::vector<HapticType>& Haptics() const { return haptics_; }

 private:
  Options options_;
  ScreenRect safeArea_;
  std::vector<LogLine> log_;
  std::vector<HapticType> haptics_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  int64_t fixedNow_ = 0;
  int storageFault_ = 0;
};

}  // namespace ml
