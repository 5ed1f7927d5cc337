#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

struct SDL_Window;
struct SDL_WindowEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_TouchFingerEvent;
struct SDL_KeyboardEvent;

namespace ml {

// The desktop backend: an SDL2 window with an OpenGL 3.3 core context
// (GLES 3.0 where that is all there is), vsync, high-DPI drawable, the left
// mouse button and the first finger of a touch screen as the one pointer,
// focus changes as pause notifications and the close button as quit.
class SdlPlatform final : public Platform {
 public:
  struct Options {
    int width = 540;  // window size in screen points
    int height = 960;
    std::string title = "Moneylane";
    bool hidden = false;  // off-screen use (tests, screenshots)
    bool vsync = true;
    std::filesystem::path dataDir;   // empty: $XDG_DATA_HOME/moneylane
    std::filesystem::path assetDir;  // empty: the default asset folder
  };
  SdlPlatform();
  explicit SdlPlatform(Options options);
  ~SdlPlatform() override;

  // Whether the window and GL context came up; Error() says why not.
  bool IsOpen() const { return window_ != nullptr; }
  const std::string& Error() const { return error_; }
  bool IsGles() const { return gles_; }
  // True when SDL drew into memory only (its off-screen or dummy driver,
  // which it picks by itself when no display can be reached): fine for
  // screenshots, nothing a player could see.
  bool IsOffscreen() const;

  RuntimePlatform Runtime() const override { return RuntimePlatform::Desktop; }
  // The drawable (framebuffer) size in pixels.
  Vec2 ScreenSize() const override;
  float Dpi() const override;
  DeviceInfo Device() const override;
  std::filesystem::path DataDir() const override { return dataDir_; }
  const std::filesystem::path& AssetDir() const override;
  void Vibrate(HapticType type) override;
  const std::vector<HapticType>& Haptics() const { return haptics_; }

  // Shows the frame just drawn.
  void SwapBuffers();
  // Whether swapping waits for the display, and the display's refresh rate
  // in Hz (0 when unknown): together they say if vsync alone keeps 60 fps.
  bool VsyncOn() const;
  int RefreshRate() const;
  // GL entry points of the current context (for GlRenderer::Init).
  static void* GetProcAddress(const char* name);
  // Focus lost (true) and regained (false); the app wires this to
  // Engine::SetApplicationPaused.
  void SetPauseCallback(std::function<void(bool)> onPause) { onPause_ = std::move(onPause); }
  // Set once the window was closed (Application::Quit is asked too).
  bool QuitRequested() const { return quit_; }
  SDL_Window* Window() const { return window_; }

  // The data folder for these environment values: an absolute
  // $XDG_DATA_HOME, else $HOME/.local/share, plus "moneylane".
  static std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);
  // The video drivers SDL should try for these environment values, or
  // nullptr for SDL's own order: with no runtime folder and no absolute
  // socket a Wayland connection cannot be made, and trying it only prints
  // libwayland's complaint before SDL goes on to the next driver.
  static const char* VideoDrivers(const char* chosen, const char* runtimeDir, const char* waylandDisplay);

 protected:
  void PumpEvents() override;

 private:
  bool Open();
  Vec2 ToPixels(int x, int y) const;
  static double Seconds(uint32_t timestamp);
  void OnWindowEvent(const SDL_WindowEvent& e);
  void OnKeyDown(const SDL_KeyboardEvent& e);
  void OnMouseButton(const SDL_MouseButtonEvent& e);
  void OnMouseMotion(const SDL_MouseMotionEvent& e);
  void OnFinger(const SDL_TouchFingerEvent& e);
  void PushPointer(PointerEventType type, Vec2 position, uint32_t timestamp, int pointer);

  Options options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool videoInit_ = false;
  std::string error_;
  std::filesystem::path dataDir_;
  std::function<void(bool)> onPause_;
  bool quit_ = false;
  bool held_ = false;
  std::optional<int64_t> finger_;  // SDL's id of the first finger down
  Vec2 lastPointer_;
  std::vector<HapticType> haptics_;
};

}  // namespace ml
