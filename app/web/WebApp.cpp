#include "app/web/WebApp.h"

#include <algorithm>
#include <emscripten/emscripten.h>
#include <random>

#include "app/sim/BotPlayer.h"
#include "app/web/PageMarks.h"
#include "app/web/TestSnapshot.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/GameBoot.h"
#include "game/player/PlayerCore.h"

extern "C" {
// Reached from the page through Module.mlTestSnapshot / mlClearFrameStats /
// mlTestFail.
EMSCRIPTEN_KEEPALIVE const char* ml_test_snapshot(ml::WebApp* app) { return app->Snapshot(); }
EMSCRIPTEN_KEEPALIVE void ml_test_clear_frame_stats(ml::WebApp* app) { app->ClearFrameStats(); }
EMSCRIPTEN_KEEPALIVE int ml_test_fail() { return ml::WebApp::FailRun() ? 1 : 0; }
}

namespace ml {
namespace {

// A tab that was in the background hands over one long frame: the game
// takes it as this much at most, as after a stall on the desktop.
constexpr double MAX_FRAME_SECONDS = 0.1;
constexpr const char* SAVES_DIR = "/save";
// The first frames are marked on the page's timeline one by one.
constexpr int MARKED_FRAMES = 6;

void ExposeToTests(WebApp* app) {
  EM_ASM(
      {
        const app = $0;
        Module.mlTestSnapshot = function() { return JSON.parse(UTF8ToString(Module._ml_test_snapshot(app))); };
        Module.mlClearFrameStats = function() { Module._ml_test_clear_frame_stats(app); };
        Module.mlTestFail = function() { return Module._ml_test_fail() != 0; };
      },
      app);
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

void ToConsole(std::string_view line) {
  const std::string text(line);
  EM_ASM({ console.log('analytics: ' + UTF8ToString($0)); }, text.c_str());
}

}  // namespace

WebApp::WebApp() : options_(PageOptions::FromPage()) {
  PageMark("main");
  if (!options_.replay.empty())
    replay_ = std::make_unique<WebReplay>(options_.replay, options_.fast, options_.otherContent);
  WebPlatform::MountSaves(SAVES_DIR);
  ExposeToTests(this);
}

WebApp::~WebApp() {
  bot_.reset();
  replay_.reset();
  renderer_.reset();
  game_.reset();
  Analytics::SetSink(nullptr);
}

void WebApp::Fail(const std::string& why) {
  failed_ = true;
  emscripten_log(EM_LOG_CONSOLE | EM_LOG_ERROR, "moneylane: %s", why.c_str());
  EM_ASM(
      {
        if (Module.mlShowError) Module.mlShowError(UTF8ToString($0));
      },
      why.c_str());
  emscripten_cancel_main_loop();
}

void WebApp::InstallCanvasSystems(Runtime& runtime) {
  Engine& engine = runtime.GetEngine();
  engine.AddSystem(FramePhase::Render, [this, &engine] {
    if (!drawing_) return;
    const Vec2 size = canvas_->ScreenSize();
    renderer_->SetDrawableSize(static_cast<int>(size.x), static_cast<int>(size.y));
    renderer_->Render(engine.GetWorld());
  });
  // A replay plays what was recorded: no pause the recording did not have,
  // no bot.
  if (replay_) {
    replay_->Attach(runtime);
    return;
  }
  canvas_->SetPauseCallback([&engine](bool paused) { engine.SetApplicationPaused(paused); });
  // As the desktop's --bot: the same seed for the bot as for the run.
  if (options_.bot) bot_ = std::make_unique<BotPlayer>(options_.seed.value_or(1u), engine, runtime.GetPlatform());
}

bool WebApp::Boot() {
  WebPlatform::Options o;
  // A replay plays on a scratch save in memory, never the player's.
  o.dataDir = replay_ ? WebReplay::SAVES_DIR : SAVES_DIR;
  auto platform = std::make_unique<WebPlatform>(o);
  if (!platform->IsOpen()) {
    Fail(platform->Error());
    return false;
  }
  std::string refused;
  if (replay_ && !replay_->CheckCompatible(*platform, &refused)) {
    Fail(refused);
    return false;
  }
  auto renderer = std::make_unique<GlRenderer>();
  std::string why;
  if (!renderer->Init(&WebPlatform::GetProcAddress, &why)) {
    Fail(why);
    return false;
  }
  PageMark("renderer");
  canvas_ = platform.get();
  renderer_ = std::move(renderer);
  // The reports are kept in the data folder as on the desktop, and shown.
  analytics_ = std::make_unique<JsonLinesAnalyticsSink>(
      platform->DataDir() / std::string(JsonLinesAnalyticsSink::DEFAULT_FILE_NAME), &ToConsole);
  Analytics::SetSink(analytics_.get());
  GameBootOptions boot;
  boot.seed = options_.seed ? *options_.seed : std::random_device{}();
  if (replay_) {
    boot.seed = replay_->GetReplay().start.seed;
    boot.creative = replay_->GetReplay().start.creative;
  }
  if (!replay_) boot.firstScene = options_.scene;
  boot.debugMode = options_.debug;
  boot.onStep = [](std::string_view step) { PageMark(step); };
  boot.beforeLaunch = [this](Runtime& runtime) { InstallCanvasSystems(runtime); };
  game_ = std::make_unique<GameBoot>(std::move(platform), std::move(boot));
  if (game_->Booted()) return true;
  Fail(game_->Error() + " (see the lines above)");
  return false;
}

void WebApp::Frame() {
  if (failed_) return;
  const double now = emscripten_get_now();
  if (!game_) {
    std::string why;
    if (replay_ && !replay_->Ready(&why)) {
      if (!why.empty()) Fail(why);
      return;
    }
    if (!WebPlatform::SavesLoaded()) return;
    PageMark("saves loaded");
    if (!Boot()) return;
    EM_ASM({
      if (Module.mlBooted) Module.mlBooted();
    });
    lastFrameMs_ = now;
    return;
  }
  const double seconds = std::clamp((now - lastFrameMs_) / 1000.0, 0.0, MAX_FRAME_SECONDS);
  lastFrameMs_ = now;
  double end = now;
  if (replay_) {
    replay_->Frame(*game_->GetRuntime(), [this](bool on) { drawing_ = on; });
    end = emscripten_get_now();
    frameCpu_.Add(end - now);
  } else {
    // At a faster pace only the last of the game frames is drawn, and that
    // one's time is what a frame costs.
    for (int i = 1; i <= options_.pace; ++i) {
      drawing_ = i == options_.pace;
      const double start = end;
      game_->GetRuntime()->Frame(static_cast<float>(seconds));
      end = emscripten_get_now();
      if (drawing_) frameCpu_.Add(end - start);
    }
  }
  startTimes_.AfterFrame(end);
  if (!audioOpened_) OpenAudio();
  if (++frames_ <= MARKED_FRAMES) PageMark("frame " + std::to_string(frames_));
}

bool WebApp::FailRun() {
  SceneObject* player = SceneObject::FindWithTag(PlayerCore::TAG);
  PlayerCore* core = player ? player->GetComponent<PlayerCore>() : nullptr;
  if (core) core->OnDeath();
  return core != nullptr;
}

void WebApp::OpenAudio() {
  // Opening the browser's audio takes a tenth of a second or more the first
  // time: done after the first frame has drawn the home window, the player
  // sees it that much sooner. The music it started goes on on the device.
  audioOpened_ = true;
  game_->GetRuntime()->Audio().SetBackend(std::make_unique<OpenAlBackend>());
  UnlockAudioOnGesture();
  PageMark("audio");
}

const char* WebApp::Snapshot() {
  snapshot_ =
      game_ && game_->GetRuntime() ? TestSnapshot(*game_->GetRuntime(), *canvas_, frameCpu_, startTimes_) : "null";
  return snapshot_.c_str();
}

}  // namespace ml
