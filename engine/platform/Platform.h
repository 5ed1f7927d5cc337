#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vec2.h"
#include "engine/platform/RawInput.h"

namespace ml {

// Where the game runs; the touch path is chosen for phones and for a phone's
// browser, the mouse path elsewhere.
enum class RuntimePlatform { Desktop, Android, IPhone, WebMobile, WebDesktop, Headless };

enum class LogLevel { Log, Warning, Error };

enum class HapticType { LightImpact, MediumImpact, HeavyImpact, Success, Failure, Selection };

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// Hardware facts used to rate the device.
struct DeviceInfo {
  std::string processorType;
  int processorCount = 1;
  int processorFrequencyMHz = 0;
  int systemMemoryMB = 0;
  int graphicsMemoryMB = 0;
  int graphicsDeviceId = 0;
  bool graphicsMultiThreaded = false;
  std::string graphicsDeviceName;
  std::string graphicsDeviceVendor;
  int graphicsShaderLevel = 0;
  std::string deviceModel;
  std::string operatingSystem;
};

// What the device gives the engine. One platform is current at a time;
// backends: headless (tests, simulator), SDL (desktop), web.
class Platform {
 public:
  Platform();
  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  static Platform& Current();
  static Platform* CurrentOrNull();

  virtual RuntimePlatform Runtime() const = 0;
  // Screen in pixels, and the part of it not covered by notches or bars.
  virtual Vec2 ScreenSize() const = 0;
  virtual ScreenRect SafeArea() const {
    const Vec2 s = ScreenSize();
    return {0, 0, s.x, s.y};
  }
  virtual float Dpi() const { return 160.f; }

  // Fills the pointer state for the frame about to run.
  virtual void PollInput(RawInput& out) = 0;
  const RawInput& Input() const { return input_; }
  // Polls the device; a scripted source, when set, then decides the frame's
  // pointer state instead (a bot playing through the same input a finger
  // gives). The source returns false to leave the device's state.
  void BeginFrameInput() {
    PollInput(input_);
    if (scriptedInput_) scriptedInput_(input_);
  }
  void SetScriptedInput(std::function<bool(RawInput&)> source) { scriptedInput_ = std::move(source); }

  virtual DeviceInfo Device() const = 0;
  // Seconds since 1970-01-01 UTC.
  virtual int64_t UtcNowSeconds() const;
  virtual void Log(LogLevel level, std::string_view message);
  // Folder for the save file, preferences and the analytics log.
  virtual std::filesystem::path DataDir() const = 0;
  // Called after a save-data file was written (the web backend persists it).
  virtual void OnStorageWritten() {}
  virtual void Vibrate(HapticType type);
  // Asset root (the folder with config/, prefabs/, scenes/, ...).
  virtual const std::filesystem::path& AssetDir() const;

 private:
  RawInput input_;
  std::function<bool(RawInput&)> scriptedInput_;
  Platform* previous_ = nullptr;
};

}  // namespace ml
