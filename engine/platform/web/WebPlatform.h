#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;

namespace ml {

// The browser backend: a WebGL2 context on the page's canvas, whose backing
// store follows its CSS size times the device pixel ratio; the first finger
// (or the left mouse button) as the one pointer; the page being hidden as a
// pause; saves in a folder mounted on IndexedDB.
class WebPlatform final : public Platform {
 public:
  struct Options {
    std::string canvas = "#canvas";
    std::filesystem::path dataDir = "/save";  // the IDBFS mount point
    std::filesystem::path assetDir = "/assets";
  };
  WebPlatform();
  explicit WebPlatform(Options options);
  ~WebPlatform() override;

  // Mounts `dir` on IndexedDB and starts reading it into memory; the game
  // may read it once SavesLoaded(). Before the platform is made.
  static void MountSaves(const std::filesystem::path& dir);
  static bool SavesLoaded();

  // Whether the WebGL2 context came up; Error() says why not.
  bool IsOpen() const { return context_ != 0; }
  const std::string& Error() const { return error_; }

  RuntimePlatform Runtime() const override { return touch_ ? RuntimePlatform::WebMobile : RuntimePlatform::WebDesktop; }
  // The canvas' backing store in pixels.
  Vec2 ScreenSize() const override { return pixels_; }
  // The canvas less the screen's notch and bar insets (CSS env(safe-area-*)
  // as the page's #safe-area element reports them), in canvas pixels.
  ScreenRect SafeArea() const override { return safeArea_; }
  float Dpi() const override;
  DeviceInfo Device() const override;
  // To the browser's console at the matching level (errors as errors).
  void Log(LogLevel level, std::string_view message) override;
  std::filesystem::path DataDir() const override { return options_.dataDir; }
  const std::filesystem::path& AssetDir() const override { return options_.assetDir; }
  // A write reaches IndexedDB once the sync after it has finished; until
  // then it is only in memory. A failed sync is a storage failure.
  void OnStorageWritten() override;
  uint64_t StorageWrites() const { return writes_; }
  uint64_t DurableStorageWrites() const { return durableWrites_; }
  void Vibrate(HapticType type) override;

  // WebGL entry points (for GlRenderer::Init).
  static void* GetProcAddress(const char* name);
  // Page hidden (true) and shown again (false); the app wires this to
  // Engine::SetApplicationPaused.
  void SetPauseCallback(std::function<void(bool)> onPause) { onPause_ = std::move(onPause); }

 protected:
  void PumpEvents() override;

 private:
  bool Open();
  void ListenToPage();
  void FitCanvas();
  void MeasureSafeArea();
  Vec2 ToPixels(long cssX, long cssY) const;
  void OnTouch(int eventType, const EmscriptenTouchEvent& e);
  void OnMouse(int eventType, const EmscriptenMouseEvent& e);
  void OnHidden(bool hidden);
  void PushPointer(PointerEventType type, Vec2 position, int pointer);
  void CheckSavesRead();
  void ReadStorageSyncs();

  Options options_;
  int context_ = 0;
  std::string error_;
  Vec2 pixels_{1, 1};
  Vec2 css_{1, 1};
  ScreenRect safeArea_{0, 0, 1, 1};
  bool resized_ = true;
  bool touch_ = false;
  bool held_ = false;
  std::optional<long> finger_;  // the browser's id of the first finger down
  Vec2 lastPointer_;
  std::function<void(bool)> onPause_;
  uint64_t writes_ = 0;
  uint64_t durableWrites_ = 0;
  bool persistent_ = true;
};

}  // namespace ml
