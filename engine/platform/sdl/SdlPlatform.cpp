/*
 * Runs the game in an SDL window with an OpenGL context. The constructor picks the data folder and
 * calls Open, which starts video and tries desktop GL before GLES; a failure leaves window_ null
 * and the reason in error_. PumpEvents then turns SDL events into pointer events, typed input,
 * pause calls and quit requests. Pointer positions are converted to drawable pixels with y counted
 * from the bottom, while held_, finger_ and lastPointer_ remember the press that a loss of focus
 * must cancel. Device facts are queried on demand, partly from the current GL context.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/loop/Application.h"

namespace ml {
namespace {

constexpr unsigned GL_VERSION_ENUM = 0x1F02;
constexpr unsigned GL_RENDERER_ENUM = 0x1F01;
constexpr unsigned GL_VENDOR_ENUM = 0x1F00;
constexpr unsigned GL_NO_ERROR_ENUM = 0;
constexpr int GPU_MEMORY_TOTAL_NVX = 0x9048;  // kB
constexpr int VBO_FREE_MEMORY_ATI = 0x87FB;   // kB, first of four
// SDL's own order of desktop video drivers, Wayland left out; off-screen
// last, as SDL falls back to it for screenshots without a display.
constexpr const char* WITHOUT_WAYLAND = "x11,kmsdrm,offscreen";

using GetStringFn = const unsigned char* (*)(unsigned);
using GetIntegervFn = void (*)(unsigned, int*);
using GetErrorFn = unsigned (*)();

std::string GlString(unsigned name) {
  auto fn = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
  // glGetString may only be called with a current context; without one, or without the function,
  // the result is an empty string.
  const unsigned char* s = fn && SDL_GL_GetCurrentContext() ? fn(name) : nullptr;
  return s ? reinterpret_cast<const char*>(s) : "";
}

// The common engine's shader levels: 35 for GLES 3.0, 40 for GL 3.3, 45
// for GLES 3.1, 46 for GL 4.0-4.2, 50 for GL 4.3+ and GLES 3.2.
int ShaderLevel(const std::string& version) {
  const bool es = version.find("OpenGL ES") != std::string::npos;
  int major = 0, minor = 0;
  const char* digits = version.c_str();
  while (*digits && !(*digits >= '0' && *digits <= '9')) ++digits;
  // Text without digits, such as the empty string GlString gives without a context, ends here with
  // level 0.
  if (std::sscanf(digits, "%d.%d", &major, &minor) < 1) return 0;
  // "OpenGL ES 3.2" gives 32 and level 50, and "4.1" gives 41 and level 46. The same 32 on desktop
  // GL is only level 30, hence the separate scales.
  const int v = major * 10 + minor;
  if (es) return v >= 32 ? 50 : v >= 31 ? 45 : v >= 30 ? 35 : 30;
  return v >= 43 ? 50 : v >= 40 ? 46 : v >= 33 ? 40 : 30;
}

// Graphics memory where the driver tells it (NVIDIA, AMD); otherwise a
// shared-memory guess from system memory, as integrated GPUs have.
int GraphicsMemoryMB(int systemMB) {
  auto getInt = reinterpret_cast<GetIntegervFn>(SDL_GL_GetProcAddress("glGetIntegerv"));
  auto getError = reinterpret_cast<GetErrorFn>(SDL_GL_GetProcAddress("glGetError"));
  if (getInt && getError && SDL_GL_GetCurrentContext()) {
    for (int query : {GPU_MEMORY_TOTAL_NVX, VBO_FREE_MEMORY_ATI}) {
      // Four values, because the ATI query writes four integers; one int would be overrun.
      int kb[4] = {0, 0, 0, 0};
      // Clears errors left by earlier GL calls, so that the check after the query speaks for this
      // query alone.
      while (getError() != GL_NO_ERROR_ENUM) {
      }
      getInt(static_cast<unsigned>(query), kb);
      // A driver that does not know the query raises an error and leaves the zeros, so the next
      // query is tried.
      if (getError() == GL_NO_ERROR_ENUM && kb[0] > 0) return kb[0] / 1024;
    }
  }
  // A system with 6144 MB gives 3072, and one with 16384 MB gives the cap of 4096.
  return std::min(systemMB / 2, 4096);
}

// Highest processor clock in MHz from Linux's cpufreq or cpuinfo; 0 when
// the system does not tell.
int ProcessorMHz() {
  std::ifstream maxFreq("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  long khz = 0;
  // The file holds kHz: 3600000 becomes 3600 MHz. If it is missing or holds no positive number,
  // /proc/cpuinfo is read instead.
  if (maxFreq >> khz && khz > 0) return static_cast<int>(khz / 1000);
  std::ifstream info("/proc/cpuinfo");
  std::string line;
  double best = 0;
  while (std::getline(info, line)) {
    // Searching backwards from position 0 can only match at the start of the line, so this is a
    // prefix test.
    if (line.rfind("cpu MHz", 0) != 0) continue;
    const auto colon = line.find(':');
    // Cores may run at different clocks at this moment, so the highest line wins.
    if (colon != std::string::npos) best = std::max(best, std::atof(line.c_str() + colon + 1));
  }
  return static_cast<int>(best);
}

}  // namespace

SdlPlatform::SdlPlatform() : SdlPlatform(Options{}) {}

// Does not throw when no window can be opened: Open's result is dropped here, and the other
// methods check window_ or context_ themselves.
SdlPlatform::SdlPlatform(Options options) : options_(std::move(options)) {
  dataDir_ =
      options_.dataDir.empty() ? DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : options_.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) Log(LogLevel::Error, "cannot create the data folder " + dataDir_.string() + ": " + ec.message());
  Open();
}

// Goes in reverse order of creation: the context needs its window, and the window needs the video
// subsystem. Each step is skipped if Open never got that far.
SdlPlatform::~SdlPlatform() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::filesystem::path SdlPlatform::DefaultDataDir(const char* xdgDataHome, const char* home) {
  // Only an absolute XDG_DATA_HOME counts (the XDG rule); a relative one
  // would put saves wherever the game happened to be started.
  if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
    return std::filesystem::path(xdgDataHome) / "moneylane";
  // With XDG_DATA_HOME set to "data" and HOME to "/home/a", the first is passed over and the
  // result is /home/a/.local/share/moneylane.
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "moneylane";
  return std::filesystem::temp_directory_path() / "moneylane";
}

// Returns the driver list to force, or null to leave the choice to SDL. The environment values
// come in as arguments and may be null.
const char* SdlPlatform::VideoDrivers(const char* chosen, const char* runtimeDir, const char* waylandDisplay) {
  if (chosen && *chosen) return nullptr;  // the player's choice stands
  // A Wayland client looks for its socket in this folder, so Wayland is left out only when the
  // folder is unset.
  if (runtimeDir && *runtimeDir) return nullptr;
  // An absolute WAYLAND_DISPLAY names the socket itself and needs no runtime folder.
  if (waylandDisplay && *waylandDisplay == '/') return nullptr;
  return WITHOUT_WAYLAND;
}

bool SdlPlatform::Open() {
  // The hints must be set before the video subsystem starts, as they are read when it does.
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (const char* drivers =
          VideoDrivers(std::getenv("SDL_VIDEODRIVER"), std::getenv("XDG_RUNTIME_DIR"), std::getenv("WAYLAND_DISPLAY")))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("no display: ") + SDL_GetError();
    return false;
  }
  videoInit_ = true;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  struct Attempt {
    int profile, major, minor;
  };
  const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
  for (const Attempt& a : attempts) {
    // SDL keeps GL attributes between windows, so the first attempt's values are cleared. They
    // must be set before SDL_CreateWindow, which picks the pixel format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    // Leaves the loop with window_ null, which the check below it turns into an error.
    if (!window_) break;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      gles_ = a.profile == SDL_GL_CONTEXT_PROFILE_ES;
      break;
    }
    // The message is read before further SDL calls can replace it.
    error_ = std::string("no OpenGL 3.3 / GLES 3.0 context: ") + SDL_GetError();
    // The window was made for this attempt's attributes, so the next attempt needs a new one.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!window_) {
    // A context error from an earlier attempt is kept, as it says more about the cause.
    if (error_.empty()) error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // -1 asks for adaptive vsync, which swaps late frames at once; where that is not supported,
  // plain vsync is used.
  if (options_.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options_.vsync) SDL_GL_SetSwapInterval(0);
  // The first attempt may have left a message although the second one worked.
  error_.clear();
  return true;
}

// Having no video at all counts as off-screen too.
bool SdlPlatform::IsOffscreen() const {
  const char* driver = videoInit_ ? SDL_GetCurrentVideoDriver() : nullptr;
  return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

Vec2 SdlPlatform::ScreenSize() const {
  if (!window_) return {static_cast<float>(options_.width), static_cast<float>(options_.height)};
  int w = 0, h = 0;
  // The drawable size is in real pixels and can be larger than the window size on a high-density
  // display.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlPlatform::Dpi() const {
  float ddpi = 0;
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // SDL gives a negative index on failure, and display 0 is then asked instead.
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
  return Platform::Dpi();
}

Vec2 SdlPlatform::ToPixels(int x, int y) const {
  int ww = 1, wh = 1;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  const Vec2 px = ScreenSize();
  const float sx = px.x / std::max(ww, 1), sy = px.y / std::max(wh, 1);
  // Aims at the middle of the window unit and flips y. With a 400x300 window and an 800x600
  // drawable, (10, 20) becomes (21, 559).
  return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(wh - y) - 0.5f) * sy};
}

// SDL counts in milliseconds: 1500 becomes 1.5.
double SdlPlatform::Seconds(uint32_t timestamp) { return timestamp / 1000.0; }

void SdlPlatform::PumpEvents() {
  SDL_Event e;
  // Empties the whole queue on each call, so no event waits for the next frame.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        Application::Quit();
        break;
      case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: OnMouseButton(e.button); break;
      case SDL_MOUSEMOTION: OnMouseMotion(e.motion); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: OnFinger(e.tfinger); break;
      case SDL_TEXTINPUT: PushTyped({TypedInput::Kind::Text, e.text.text}); break;
      case SDL_KEYDOWN: OnKeyDown(e.key); break;
      default: break;
    }
  }
}

// Only the keys that edit a text field; typed characters come as text.
void SdlPlatform::OnKeyDown(const SDL_KeyboardEvent& e) {
  switch (e.keysym.sym) {
    case SDLK_BACKSPACE: PushTyped({TypedInput::Kind::Backspace, {}}); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: PushTyped({TypedInput::Kind::Enter, {}}); break;
    case SDLK_ESCAPE: PushTyped({TypedInput::Kind::Escape, {}}); break;
    default: break;
  }
}

void SdlPlatform::OnWindowEvent(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // The release may never reach an unfocused window: end the press here.
    if (held_ || finger_) PushDevicePointer({PointerEventType::Cancel, lastPointer_, Seconds(e.timestamp)});
    // Cleared after the cancel, so that a second loss of focus does not cancel the same press
    // again.
    held_ = false;
    finger_.reset();
    if (onPause_) onPause_(true);
  }
  // The pause callback is optional, hence the check here and above.
  if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED && onPause_) onPause_(false);
  if (e.event == SDL_WINDOWEVENT_CLOSE) {
    quit_ = true;
    Application::Quit();
  }
}

void SdlPlatform::OnMouseButton(const SDL_MouseButtonEvent& e) {
  // Touches arrive as finger events; SDL's mouse copies of them would
  // press twice.
  if (e.button != SDL_BUTTON_LEFT || e.which == SDL_TOUCH_MOUSEID) return;
  // Remembered so that a loss of focus knows there is a press to cancel.
  held_ = e.type == SDL_MOUSEBUTTONDOWN;
  PushPointer(held_ ? PointerEventType::Down : PointerEventType::Up, ToPixels(e.x, e.y), e.timestamp,
              PointerEvent::PRIMARY);
}

void SdlPlatform::OnMouseMotion(const SDL_MouseMotionEvent& e) {
  if (e.which == SDL_TOUCH_MOUSEID) return;
  // Moves are passed on with no button held as well, which keeps lastPointer_ current.
  PushPointer(PointerEventType::Move, ToPixels(e.x, e.y), e.timestamp, PointerEvent::PRIMARY);
}

void SdlPlatform::OnFinger(const SDL_TouchFingerEvent& e) {
  // SDL's touch copies of mouse events: the mouse is already the finger.
  if (e.touchId == SDL_MOUSE_TOUCHID) return;
  // The first finger down becomes the primary pointer and stays so until it lifts; fingers that
  // land meanwhile do not take over.
  if (e.type == SDL_FINGERDOWN && !finger_) finger_ = e.fingerId;
  // Worked out before the reset below, so that the primary finger's own release is still sent as
  // primary.
  const bool first = finger_ && *finger_ == e.fingerId;
  if (e.type == SDL_FINGERUP && first) finger_.reset();
  const PointerEventType type = e.type == SDL_FINGERDOWN ? PointerEventType::Down
                                : e.type == SDL_FINGERUP ? PointerEventType::Up
                                                         : PointerEventType::Move;
  const Vec2 screen = ScreenSize();
  // SDL gives finger positions as fractions from the top left: y of 0.25 on a screen 1000 pixels
  // high becomes 750 from the bottom.
  PushPointer(type, {e.x * screen.x, (1.f - e.y) * screen.y}, e.timestamp, first ? PointerEvent::PRIMARY : 1);
}

void SdlPlatform::PushPointer(PointerEventType type, Vec2 position, uint32_t timestamp, int pointer) {
  // Only the primary pointer is remembered, because its position is where the cancel on focus loss
  // is sent.
  if (pointer == PointerEvent::PRIMARY) lastPointer_ = position;
  PushDevicePointer({type, position, Seconds(timestamp), pointer});
}

// The graphics values need a current GL context. Without one the names are empty, the shader level
// is 0 and the memory is the guess from system memory.
DeviceInfo SdlPlatform::Device() const {
  DeviceInfo d;
  d.processorCount = SDL_GetCPUCount();
  d.processorFrequencyMHz = ProcessorMHz();
  d.systemMemoryMB = SDL_GetSystemRAM();
  d.graphicsDeviceName = GlString(GL_RENDERER_ENUM);
  d.graphicsDeviceVendor = GlString(GL_VENDOR_ENUM);
  d.graphicsShaderLevel = ShaderLevel(GlString(GL_VERSION_ENUM));
  d.graphicsMemoryMB = GraphicsMemoryMB(d.systemMemoryMB);
  d.operatingSystem = SDL_GetPlatform();
  d.deviceModel = std::string("Desktop ") + SDL_GetPlatform();
  return d;
}

const std::filesystem::path& SdlPlatform::AssetDir() const {
  return options_.assetDir.empty() ? Platform::AssetDir() : options_.assetDir;
}

// Only records the request; nothing is sent to a device here.
void SdlPlatform::Vibrate(HapticType type) { haptics_.push_back(type); }

void SdlPlatform::SwapBuffers() {
  if (window_) SDL_GL_SwapWindow(window_);
}

// Adaptive vsync reports -1, so any value other than 0 counts as on.
bool SdlPlatform::VsyncOn() const { return context_ && SDL_GL_GetSwapInterval() != 0; }

// 0 means the rate is not known, either because the query failed or because SDL itself reports 0.
int SdlPlatform::RefreshRate() const {
  SDL_DisplayMode mode;
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void* SdlPlatform::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace ml
