#include "app/moneylane/DesktopApp.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "app/moneylane/BotPlayer.h"
#include "engine/loop/Application.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "game/GameBoot.h"

#ifdef MONEYLANE_HAVE_GL
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#else
namespace ml {
class GlRenderer {};  // never made without a GL build; complete for unique_ptr
}  // namespace ml
#endif

namespace ml {
namespace {

constexpr float HEADLESS_FRAME = 1.f / 60.f;

// Ctrl-C and termination end the game like the close button, so the save
// is written on the way out.
volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int) { g_stopSignal = 1; }

void Say(const std::string& line) { std::fprintf(stderr, "moneylane: %s\n", line.c_str()); }

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
  bot_.reset();
  renderer_.reset();
  game_.reset();
}

std::string DesktopApp::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return (std::filesystem::path(xdg) / "moneylane").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (std::filesystem::path(home) / ".local" / "share" / "moneylane").string();
  return (std::filesystem::temp_directory_path() / "moneylane").string();
}

std::unique_ptr<Platform> DesktopApp::OpenPlatform() {
#ifdef MONEYLANE_HAVE_GL
  if (!options_.headless) {
    SdlPlatform::Options o;
    o.dataDir = options_.dataDir;
    o.assetDir = options_.assetDir;
    const bool capturing = !options_.screenshot.empty();
    o.hidden = capturing;
    o.vsync = !capturing;
    auto sdl = std::make_unique<SdlPlatform>(o);
    std::string why = sdl->IsOpen() ? "" : sdl->Error();
    // SDL falls back to drawing into memory by itself: right for a
    // screenshot, but a player would see nothing.
    if (why.empty() && !capturing && sdl->IsOffscreen()) why = "no display to open a window on";
    if (why.empty()) {
      auto renderer = std::make_unique<GlRenderer>();
      if (renderer->Init(&SdlPlatform::GetProcAddress, &why)) {
        window_ = sdl.get();
        renderer_ = std::move(renderer);
        return sdl;
      }
    }
    Say(why + "; playing headless");
  }
#endif
  HeadlessPlatform::Options o;
  o.dataDir = options_.dataDir.empty() ? std::filesystem::path(DefaultDataDir()) : options_.dataDir;
  o.assetDir = options_.assetDir;
  o.echoLog = true;
  std::error_code ec;
  std::filesystem::create_directories(o.dataDir, ec);
  return std::make_unique<HeadlessPlatform>(o);
}

void DesktopApp::InstallWindowSystems([[maybe_unused]] Runtime& runtime) {
#ifdef MONEYLANE_HAVE_GL
  if (!window_) return;
  Engine& engine = runtime.GetEngine();
  SdlPlatform* window = window_;
  renderer_->Install(engine, *window_, 0);
  engine.AddSystem(
      FramePhase::Render, [window] { window->SwapBuffers(); }, 1000);
  window_->SetPauseCallback([&engine](bool paused) { engine.SetApplicationPaused(paused); });
#endif
}

bool DesktopApp::Boot() {
  GameBootOptions boot;
  boot.seed = options_.seed ? *options_.seed : std::random_device{}();
  boot.creative = options_.creative;
  boot.beforeLaunch = [this](Runtime& runtime) {
    InstallWindowSystems(runtime);
    if (options_.bot || !options_.screenshot.empty())
      bot_ =
          std::make_unique<BotPlayer>(options_.seed ? *options_.seed : 1u, runtime.GetEngine(), runtime.GetPlatform());
  };
  game_ = std::make_unique<GameBoot>(OpenPlatform(), std::move(boot));
  if (game_->Booted()) return true;
  Say(game_->Error() + " (see the lines above)");
  return false;
}

Runtime& DesktopApp::GameRuntime() const { return *game_->GetRuntime(); }

bool DesktopApp::ShouldStop() const {
  if (g_stopSignal) Application::Quit();
  return Application::IsQuitRequested();
}

int DesktopApp::PlayFixedFrames() {
  for (int i = 0; i < options_.frames && !ShouldStop(); ++i) GameRuntime().Frame(HEADLESS_FRAME);
  if (options_.screenshot.empty()) return 0;
#ifdef MONEYLANE_HAVE_GL
  if (renderer_) {
    std::string error;
    if (!renderer_->Screenshot(GameRuntime().GetWorld(), options_.screenshot, &error)) {
      Say(error);
      return 1;
    }
    return 0;
  }
#endif
  Say("cannot write screenshot " + options_.screenshot.string() + ": played headless, nothing was drawn");
  return 1;
}

void DesktopApp::PlayUntilQuit() {
  while (!ShouldStop()) {
    const int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
    pacer_.SetTargetFps(fps);
    bool vsyncPaces = false;
#ifdef MONEYLANE_HAVE_GL
    if (window_) {
      const int hz = window_->RefreshRate();
      vsyncPaces = window_->VsyncOn() && hz > 0 && hz <= fps + 1;
    }
#endif
    // Headless play keeps real time too, fixed steps of 1/60 s each.
    GameRuntime().Frame(window_ ? pacer_.Tick() : HEADLESS_FRAME);
    if (!vsyncPaces) pacer_.WaitForNextFrame();
  }
}

int DesktopApp::Run() {
  if (!Boot()) return 1;
  // After the window opened: ours replace the handlers SDL installs.
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  int code = options_.frames > 0 ? PlayFixedFrames() : (PlayUntilQuit(), 0);
  GameRuntime().GetEngine().Shutdown();
  bot_.reset();
  // The player was told on screen; a script running the game learns it here.
  const Platform& platform = GameRuntime().GetPlatform();
  if (platform.StorageFailures() > 0) {
    Say("progress could not be saved: " + platform.LastStorageError());
    code = 1;
  }
  return code;
}

}  // namespace ml
