#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/platform/PointerQueue.h"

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

// Keyboard input for a text field being edited, in the order typed.
struct TypedInput {
  enum class Kind { Text, Backspace, Enter, Escape };
  Kind kind = Kind::Text;
  std::string text;  // UTF-8, for Kind::Text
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

  // Pointer events in the order they happened: the backend pushes the
  // device's, bots and tests push their own.
  PointerQueue& Pointers() { return pointers_; }
  // This frame's pointer, the one state the UI and the game both read.
  const PointerFrame& Pointer() const { return pointers_.Frame(); }
  // Start of a frame: the backend pumps the device's events, then the
  // queue hands out this frame's share.
  void BeginFrameInput() {
    PumpEvents();
    pointers_.NextFrame();
    typedFrame_.swap(typedPending_);
    typedPending_.clear();
  }
  // This frame's typed input; the backend pushes the keyboard's, tests
  // their own.
  const std::vector<TypedInput>& Typed() const { return typedFrame_; }
  void PushTyped(TypedInput input) { typedPending_.push_back(std::move(input)); }
  // Off while a bot plays in the window, so a stray mouse cannot move its
  // finger: the device's pointer events then stay out of the queue.
  void SetDevicePointerEnabled(bool on) { devicePointer_ = on; }

  virtual DeviceInfo Device() const = 0;
  // Seconds since 1970-01-01 UTC.
  virtual int64_t UtcNowSeconds() const;
  virtual void Log(LogLevel level, std::string_view message);
  // Folder for the save file, preferences and the analytics log.
  virtual std::filesystem::path DataDir() const = 0;
  // True when the data folder is scratch removed with this process: what is
  // written there need not be forced onto the disk.
  virtual bool DataDirIsScratch() const { return false; }
  // Called after a save-data file was written (the web backend persists it).
  virtual void OnStorageWritten() {}
  // A write that did not reach storage: logged as an error and counted, so
  // the game can tell the player and the headless runs can fail at the end.
  void ReportStorageFailure(std::string_view message);
  int StorageFailures() const { return storageFailures_; }
  const std::string& LastStorageError() const { return lastStorageError_; }
  // True the first time it is asked after a failure, never again: the
  // player hears of it once per run.
  bool TakeStorageFailureNotice();
  // An errno every storage write fails with, for fault drills (0: none).
  virtual int InjectedStorageFault() const { return 0; }
  virtual void Vibrate(HapticType type);
  // Asset root (the folder with config/, prefabs/, scenes/, ...).
  virtual const std::filesystem::path& AssetDir() const;

 protected:
  // Reads what the device reported since the last frame.
  virtual void PumpEvents() {}
  void PushDevicePointer(const PointerEvent& event) {
    if (devicePointer_) pointers_.Push(event);
  }

 private:
  PointerQueue pointers_;
  bool devicePointer_ = true;
  std::vector<TypedInput> typedPending_;
  std::vector<TypedInput> typedFrame_;
  int storageFailures_ = 0;
  std::string lastStorageError_;
  bool storageNoticeGiven_ = false;
  Platform* previous_ = nullptr;
};

}  // namespace ml
