#include "app/web/WebApp.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <random>
#include <string>

#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/loop/Engine.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/GameBoot.h"

namespace ml {
namespace {

// A tab that was in the background hands over one long frame: the game
// takes it as this much at most, as after a stall on the desktop.
constexpr double MAX_FRAME_SECONDS = 0.1;

// The saves folder lives in IndexedDB; it is read into memory before the
// game's first read and written back after each save (WebPlatform).
void MountSaves() {
  EM_ASM({
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    Module.mlSavesLoaded = false;
    FS.syncfs(
        true, function(err) {
          if (err) console.error('reading saves from IndexedDB failed: ' + err);
          Module.mlSavesLoaded = true;
        });
  });
}

bool SavesLoaded() {
  return EM_ASM_INT({ return Module.mlSavesLoaded ? 1 : 0; }) != 0;
}

// `?seed=N` in the page's address replays a run (screenshots, tests);
// otherwise every visit plays a new one.
uint32_t SeedFromAddress() {
  const double seed = EM_ASM_DOUBLE({
    const s = new URLSearchParams(location.search).get('seed');
    const n = Number(s);
    return s && Number.isInteger(n) && n >= 0 && n <= 4294967295 ? n : -1;
  });
  return seed >= 0 ? static_cast<uint32_t>(seed) : std::random_device{}();
}

// `?scene=DebugMenu` starts in that scene instead of the main one (the
// developer's way in); anything but a plain scene name is ignored, and a
// name no scene has stops the start with its error.
std::string SceneFromAddress() {
  char raw[66] = {};
  EM_ASM({ stringToUTF8(new URLSearchParams(location.search).get("scene") || "", $0, $1); }, raw, sizeof raw);
  const std::string name = raw;
  const bool plain = !name.empty() && name.size() <= 64 &&
                     std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  return plain ? name : std::string();
}

// `?debug=1` starts with the runtime debug tools unlocked.
bool DebugModeFromAddress() {
  return EM_ASM_INT({ return new URLSearchParams(location.search).get("debug") == "1" ? 1 : 0; }) != 0;
}

// Browsers keep a page's audio suspended until a gesture they count as one
// (on phones the end of a touch, not its start). Every such gesture resumes
// it until it runs; sounds started before then play once it does, so the
// first tap's sound is late by the length of the tap, not lost.
// clang-format off
EM_JS(void, UnlockAudioOnGesture, (), {
  const events = ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'keydown'];
  const unlock = function() {
    const ctx = AL.currentCtx ? AL.currentCtx.audioCtx : null;
    if (!ctx) return;
    if (ctx.state === 'running') {
      events.forEach(function(e) { document.removeEventListener(e, unlock, true); });
      return;
    }
    ctx.resume();
  };
  events.forEach(function(e) { document.addEventListener(e, unlock, true); });
});
// clang-format on

}  // namespace

WebApp::WebApp() { MountSaves(); }

WebApp::~WebApp() {
  renderer_.reset();
  game_.reset();
}

void WebApp::Fail(const std::string& why) {
  failed_ = true;
  emscripten_log(EM_LOG_ERROR, "moneylane: %s", why.c_str());
  EM_ASM(
      {
        if (Module.mlShowError) Module.mlShowError(UTF8ToString($0));
      },
      why.c_str());
  emscripten_cancel_main_loop();
}

void WebApp::InstallCanvasSystems(Runtime& runtime) {
  Engine& engine = runtime.GetEngine();
  renderer_->Install(engine, *canvas_, 0);
  canvas_->SetPauseCallback([&engine](bool paused) { engine.SetApplicationPaused(paused); });
}

bool WebApp::Boot() {
  auto platform = std::make_unique<WebPlatform>();
  if (!platform->IsOpen()) {
    Fail(platform->Error());
    return false;
  }
  auto renderer = std::make_unique<GlRenderer>();
  std::string why;
  if (!renderer->Init(&WebPlatform::GetProcAddress, &why)) {
    Fail(why);
    return false;
  }
  canvas_ = platform.get();
  renderer_ = std::move(renderer);
  GameBootOptions boot;
  boot.seed = SeedFromAddress();
  boot.firstScene = SceneFromAddress();
  boot.debugMode = DebugModeFromAddress();
  boot.beforeLaunch = [this](Runtime& runtime) {
    InstallCanvasSystems(runtime);
    runtime.Audio().SetBackend(std::make_unique<OpenAlBackend>());
    UnlockAudioOnGesture();
  };
  game_ = std::make_unique<GameBoot>(std::move(platform), std::move(boot));
  if (game_->Booted()) return true;
  Fail(game_->Error() + " (see the lines above)");
  return false;
}

void WebApp::Frame() {
  if (failed_) return;
  const double now = emscripten_get_now();
  if (!game_) {
    if (!SavesLoaded() || !Boot()) return;
    EM_ASM({
      if (Module.mlBooted) Module.mlBooted();
    });
    lastFrameMs_ = now;
    return;
  }
  const double seconds = std::clamp((now - lastFrameMs_) / 1000.0, 0.0, MAX_FRAME_SECONDS);
  lastFrameMs_ = now;
  game_->GetRuntime()->Frame(static_cast<float>(seconds));
}

}  // namespace ml
