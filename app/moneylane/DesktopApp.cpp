/*
 * Runs the desktop game from its options to an exit code. Run sends a replay down its own path;
 * any other run fixes the seed and the save folder, then boots, plays frames and winds down.
 * Booting opens the platform first, which decides between window and headless by setting window_
 * and renderer_ or leaving them null, and later steps read that choice from those two pointers.
 * Recorders, bot and debug helpers are hung on the runtime in a hook passed to the boot, and they
 * have to be let go while that runtime still lives.
 */
#include "app/moneylane/DesktopApp.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <stdlib.h>
#include <thread>

#include "app/moneylane/DebugTabOpener.h"
#include "app/moneylane/StatsOverlay.h"
#include "app/replay/ContentHash.h"
#include "app/replay/HeadlessReplay.h"
#include "app/replay/ReplayCodec.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/sim/BotPlayer.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/platform/PointerQueue.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/FrameStats.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/GameBoot.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerCore.h"
#include "game/ui/windows/UIManager.h"

#ifdef MONEYLANE_HAVE_OPENAL
#include "engine/audio/openal/OpenAlBackend.h"
#endif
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
// Only sets the flag, since a signal may arrive in the middle of anything and little may be called
// from a handler; ShouldStop turns it into a quit request between frames.
void OnStopSignal(int) { g_stopSignal = 1; }

constexpr const char* WATCH_HINT =
    "To watch a game, run it on a desktop (`--bot` lets the bot play there). Without one, "
    "`xvfb-run -a build/moneylane --screenshot shots --frames 120,400,1200,3000` saves pictures of the bot's "
    "game in shots/, and `build/moneylane-sim --levels 3` prints its figures.";

void Say(const std::string& line) { std::fprintf(stderr, "moneylane: %s\n", line.c_str()); }

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

// The bot's destructor hands back the platform's scripted input and the tab opener's removes an
// engine system, so both must go before game_, which holds the runtime they call. The folder comes
// last, once the game that saves there is gone.
DesktopApp::~DesktopApp() {
  levelReplays_.reset();
  sessionReplay_.reset();
  replayPlayer_.reset();
  bot_.reset();
  tabOpener_.reset();
  renderer_.reset();
  game_.reset();
  std::error_code ec;
  // Empty unless UseScratchDataDir made the folder, so one named with --data-dir is not deleted
  // here. The error code keeps a failed removal from throwing out of the destructor.
  if (!scratchDataDir_.empty()) std::filesystem::remove_all(scratchDataDir_, ec);
}

std::string DesktopApp::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return (std::filesystem::path(xdg) / "moneylane").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (std::filesystem::path(home) / ".local" / "share" / "moneylane").string();
  return (std::filesystem::temp_directory_path() / "moneylane").string();
}

// Tries the window first and falls back to headless play when the window or the renderer fails.
// window_ and renderer_ are set only once both work; otherwise the local objects are destroyed on
// leaving their blocks and the pointers stay null. Returns null when a window was tried without
// success and only a person could play.
std::unique_ptr<Platform> DesktopApp::OpenPlatform() {
#ifdef MONEYLANE_HAVE_GL
  if (!options_.headless) {
    SdlPlatform::Options o;
    o.dataDir = options_.dataDir;
    o.assetDir = options_.assetDir;
    const bool capturing = !options_.screenshot.empty();
    o.hidden = capturing;
    // A replay keeps its own time; the swap must not wait for the display.
    o.vsync = !capturing && !replayPlayer_;
    if (replayPlayer_) {
      o.width = static_cast<int>(replayPlayer_->GetReplay().start.screen.x);
      o.height = static_cast<int>(replayPlayer_->GetReplay().start.screen.y);
    } else if (options_.width > 0) {
      o.width = options_.width;
      o.height = options_.height;
    }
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
    // Nobody could steer a game that is not shown: say how to watch one.
    if (!options_.Unattended() && options_.frames == 0) {
      Say(why + "; nothing to play on. " + WATCH_HINT);
      return nullptr;
    }
    Say(why + "; playing headless");
  }
#endif
  HeadlessPlatform::Options o;
  o.dataDir = options_.dataDir.empty() ? std::filesystem::path(DefaultDataDir()) : options_.dataDir;
  o.assetDir = options_.assetDir;
  o.echoLog = true;
  if (options_.width > 0) o.screen = {static_cast<float>(options_.width), static_cast<float>(options_.height)};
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

// A recording mixes headless, so the file holds exactly what the game
// played, frame for frame; a player hears the device. Screenshot runs and
// headless play stay silent.
void DesktopApp::InstallAudio(Runtime& runtime) {
  AudioSystem& audio = runtime.Audio();
  if (!options_.audioOut.empty()) {
    if (auto* mixer = dynamic_cast<HeadlessMixer*>(&audio.Backend())) mixer->SetCapture(true);
    return;
  }
#ifdef MONEYLANE_HAVE_OPENAL
  if (window_ && options_.screenshot.empty()) audio.SetBackend(std::make_unique<OpenAlBackend>());
#endif
}

bool DesktopApp::WriteAudioOut() {
  if (options_.audioOut.empty()) return true;
  auto* mixer = dynamic_cast<HeadlessMixer*>(&GameRuntime().Audio().Backend());
  std::string error = "nothing was mixed";
  // Without a headless mixer WriteWav is not called and the error keeps its first text, "nothing
  // was mixed". Run calls this after the engine's shutdown but while game_ still holds the mixer.
  if (mixer && WriteWav(options_.audioOut, mixer->Captured(), HeadlessMixer::MIX_RATE, &error)) return true;
  Say("cannot write " + options_.audioOut.string() + ": " + error);
  return false;
}

bool DesktopApp::Boot() {
  GameBootOptions boot;
  boot.seed = options_.seed;
  boot.creative = options_.creative;
  boot.firstScene = options_.scene;
  boot.debugMode = options_.debugMode;
  // The hook works on the runtime it is handed, not on GameRuntime(), because game_ is assigned
  // only after the GameBoot constructor has returned. OpenPlatform below runs before that
  // constructor, so window_ and renderer_ are already settled when the systems go in.
  boot.beforeLaunch = [this](Runtime& runtime) {
    InstallWindowSystems(runtime);
    InstallAudio(runtime);
    if (replayPlayer_) {
      replayPlayer_->Attach(runtime);
      return;
    }
    StartRecorders(runtime);
    if (options_.debugTab) tabOpener_ = std::make_unique<DebugTabOpener>(runtime.GetEngine(), *options_.debugTab);
    // Returns before the bot is considered: `--window SkinShop --screenshot a.png --frames 300`
    // makes BotPlays() true, and a bot's taps would disturb the window being pictured.
    if (options_.window) {
      runtime.GetWorld().sceneLoaded.AddListener([this](Scene& scene) { OpenWindow(scene); });
      return;  // the window is looked at, not played
    }
    if (options_.BotPlays())
      bot_ = std::make_unique<BotPlayer>(seedDrawn_ ? 1u : *options_.seed, runtime.GetEngine(), runtime.GetPlatform());
  };
  std::unique_ptr<Platform> platform = OpenPlatform();
  if (!platform) return false;
  game_ = std::make_unique<GameBoot>(std::move(platform), std::move(boot));
  if (game_->Booted()) return true;
  Say(game_->Error() + " (see the lines above)");
  return false;
}

void DesktopApp::OpenWindow(const Scene& scene) {
  // Called on each scene load, but opens the window once. The flag is set only after a UIManager
  // was found, so a main scene without one leaves the next load free to try again.
  if (windowOpened_ || scene.Name() != GameManager::MainSceneName()) return;
  UIManager* manager = SceneObject::FindObjectOfType<UIManager>(true);
  if (!manager) return;
  windowOpened_ = true;
  // Once the loading cover has gone, as a player's tap would open it.
  Ref<UIManager> target(manager);
  const WindowType window = *options_.window;
  Tweens::DelayedCall(WINDOW_DELAY_SECONDS, [target, window] {
    if (target) target->SetWindowVisible(window, true, UIManager::POPUP_FADE, 0);
  });
}

Runtime& DesktopApp::GameRuntime() const { return *game_->GetRuntime(); }

bool DesktopApp::ShouldStop() const {
  // The frame loops poll this before each frame. It changes the application's quit state although
  // the method is const, so a signal ends in the same request that IsQuitRequested reports.
  if (g_stopSignal) Application::Quit();
  return Application::IsQuitRequested();
}

std::filesystem::path DesktopApp::ShotPath(int frame) const {
  if (!options_.WritesSeries()) return options_.screenshot;
  char name[32];
  std::snprintf(name, sizeof name, "frame-%05d.png", frame);
  return options_.screenshot / name;
}

bool DesktopApp::WriteShot(int frame) {
  const std::filesystem::path path = ShotPath(frame);
#ifdef MONEYLANE_HAVE_GL
  if (renderer_) {
    std::string error;
    if (renderer_->Screenshot(GameRuntime().GetWorld(), path, &error)) return true;
    Say(error);
    return false;
  }
#endif
  Say("cannot write screenshot " + path.string() + ": played headless, nothing was drawn");
  return false;
}

void DesktopApp::PushScriptedInput(int frame) {
  Platform& platform = GameRuntime().GetPlatform();
  const Vec2 screen = platform.ScreenSize();
  for (const DesktopOptions::Tap& tap : options_.taps) {
    // Taps count y from the top, the pointer queue from the bottom. On a screen of 1000 by 2000, a
    // tap at 0.09,0.04 lands at x 90 and y (1 - 0.04) * 2000 = 1920.
    const Vec2 at{tap.x * screen.x, (1.f - tap.y) * screen.y};
    if (tap.frame == frame) platform.Pointers().Push({PointerEventType::Down, at});
    if (tap.frame + 1 == frame) platform.Pointers().Push({PointerEventType::Up, at});
  }
  // Frames count from 1, so the default 0 never matches. The test is for one exact frame: if no
  // player exists then, the message is printed and the failure is not tried again.
  if (options_.failAt != frame) return;
  SceneObject* player = SceneObject::FindWithTag(PlayerCore::TAG);
  PlayerCore* core = player ? player->GetComponent<PlayerCore>() : nullptr;
  if (core) {
    core->OnDeath();
  } else {
    Say("--fail-at " + std::to_string(frame) + ": no runner on the course yet");
  }
}

int DesktopApp::PlayFixedFrames() {
  if (options_.WritesSeries()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.screenshot, ec);
    if (ec) {
      Say("cannot create the screenshot folder " + options_.screenshot.string() + ": " + ec.message());
      return 1;
    }
  }
  // Index of the next picture due. shotFrames ascends without repeats, so one comparison per frame
  // is enough: with 120,400 it stays 0 until frame 120 has been played, then 1 until frame 400,
  // and ends at 2.
  size_t nextShot = 0;
  for (int frame = 1; frame <= options_.frames && !ShouldStop(); ++frame) {
    PushScriptedInput(frame);
    PlayFrame(HEADLESS_FRAME);
    if (options_.screenshot.empty() || nextShot >= options_.shotFrames.size()) continue;
    if (options_.shotFrames[nextShot] != frame) continue;
    ++nextShot;
    if (!WriteShot(frame)) return 1;
  }
  return 0;
}

void DesktopApp::PlayUntilQuit() {
  while (!ShouldStop()) {
    const int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
    pacer_.SetTargetFps(fps);
    bool vsyncPaces = false;
#ifdef MONEYLANE_HAVE_GL
    if (window_) {
      const int hz = window_->RefreshRate();
      // True when the swap already waits long enough. At a target of 60 a 60 Hz display gives 60
      // <= 61 and the pacer's wait is skipped; a 144 Hz one would run the loop too fast, so the
      // pacer waits. The 1 to spare admits a display that reports 61.
      vsyncPaces = window_->VsyncOn() && hz > 0 && hz <= fps + 1;
    }
#endif
    // Headless play keeps real time too, fixed steps of 1/60 s each.
    PlayFrame(window_ ? pacer_.Tick() : HEADLESS_FRAME);
    if (!vsyncPaces) pacer_.WaitForNextFrame();
  }
}

void DesktopApp::PlayFrame(float seconds) {
  GameRuntime().Frame(seconds);
  if (!stats_) return;
  // A window's second is the wall clock's; headless play runs by game time.
  const double now = window_
                         ? std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count()
                         : Time::UnscaledNow();
  stats_->EndFrame(now);
  const std::string_view moment = moment_.Read();
  // lastFrameEnd_ starts at -1, so the first frame only sets the mark. From then on the time
  // counted runs from one frame's end to the next, including the wait in between, and goes to the
  // moment read after this frame.
  if (lastFrameEnd_ >= 0) {
    int draws = 0;
#ifdef MONEYLANE_HAVE_GL
    if (renderer_) draws = renderer_->LastFrame().drawCalls;
#endif
    byMoment_.Add(moment, now - lastFrameEnd_, GameRuntime().GetEngine().LastFrameTiming(), draws,
                  moment_.StackCount());
  }
  lastFrameEnd_ = now;
}

void DesktopApp::PrintMomentStats() const {
  for (const std::string& line : byMoment_.Lines()) std::printf("stats: moment %s\n", line.c_str());
  std::fflush(stdout);
}

void DesktopApp::StartStats() {
  FrameStats::DrawCalls draws;
#ifdef MONEYLANE_HAVE_GL
  if (renderer_) draws = [this] { return renderer_->LastFrame().drawCalls; };
#endif
  if (window_ && Application::IsDevelopmentBuild()) overlay_ = std::make_unique<StatsOverlay>();
  GameRuntime().GetWorld().sceneLoaded.AddListener([this](Scene&) { moment_.Forget(); });
  stats_ = std::make_unique<FrameStats>(GameRuntime(), std::move(draws), [this](const FrameStats::Summary& s) {
    const std::string line = s.ToLine();
    std::printf("stats: %s\n", line.c_str());
    std::fflush(stdout);
    if (!overlay_) return;
    std::string text = line;
    // Puts each figure on its own line: "a | b | c" becomes three lines. Each round removes one
    // separator and searches on from the new line break, so the loop ends.
    for (size_t at = text.find(" | "); at != std::string::npos; at = text.find(" | ", at)) text.replace(at, 3, "\n");
    overlay_->Show(text);
  });
}

bool DesktopApp::UseScratchDataDir() {
  if (!options_.Unattended() || !options_.dataDir.empty()) return true;
  // mkdtemp overwrites the six X in place with a unique ending, so it needs a writable string and
  // leaves the real path in it. This must happen before Boot, where OpenPlatform reads dataDir.
  std::string pattern = (std::filesystem::temp_directory_path() / "moneylane-unattended-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    Say("cannot create a temporary data folder in " + std::filesystem::temp_directory_path().string());
    return false;
  }
  scratchDataDir_ = pattern;
  options_.dataDir = scratchDataDir_;
  return true;
}

void DesktopApp::StartRecorders(Runtime& runtime) {
  ReplayRecorder::Options o;
  o.seed = *options_.seed;
  o.creative = options_.creative;
  o.contentHash = ContentHash(runtime.GetPlatform().AssetDir());
  o.mode = ReplayRecorder::Mode::EachLevel;
  o.target = runtime.GetPlatform().DataDir() / "replays";
  levelReplays_ = std::make_unique<ReplayRecorder>(runtime, o);
  if (options_.record.empty()) return;
  o.mode = ReplayRecorder::Mode::Session;
  o.target = options_.record;
  sessionReplay_ = std::make_unique<ReplayRecorder>(runtime, o);
}

// Before the engine shuts down, so the last state is the game's.
bool DesktopApp::FinishRecorders() {
  std::string error;
  // A failure here is passed over: only the file asked for with --record is reported and can turn
  // the exit code into 1.
  if (levelReplays_) levelReplays_->Finish(nullptr);
  if (!sessionReplay_) return true;
  if (sessionReplay_->Finish(&error)) {
    Say("replay written to " + options_.record.string());
    return true;
  }
  Say("the replay was not written: " + error);
  return false;
}

void DesktopApp::PlayReplayFrames(bool paced) {
  using Clock = std::chrono::steady_clock;
  // due moves on by the recorded lengths, not from the present time, so a late frame is caught up.
  // With 20 ms frames due at 20, 40 and 60, one that ends at 55 makes sleep_until return at once,
  // and the next still aims at 60.
  auto due = Clock::now();
  while (!replayPlayer_->Done() && !ShouldStop()) {
    const float seconds = replayPlayer_->NextFrameSeconds();
    GameRuntime().Frame(seconds);
    replayPlayer_->AfterFrame();
    if (!paced) continue;
    due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::this_thread::sleep_until(due);
  }
}

// Saves of a replay go to a fresh folder: the player's own are never touched.
int DesktopApp::PlayReplay() {
  if (options_.headless) return PlayReplayHeadless(options_.replay, options_.assetDir, std::cout, std::cerr);
  Replay replay;
  std::string error;
  if (!ReplayCodec::Read(options_.replay, replay, &error)) {
    Say("replay refused: " + error);
    return 1;
  }
  options_.seed = replay.start.seed;
  options_.creative = replay.start.creative;
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("moneylane-replay-" + std::to_string(std::random_device{}()));
  options_.dataDir = scratch;
  // Has to exist before Boot: OpenPlatform takes the window size from it and turns vsync off, and
  // the boot hook attaches it to the runtime in place of the recorders and the bot.
  replayPlayer_ = std::make_unique<ReplayPlayer>(std::move(replay));
  if (!Boot()) return 1;
  // Stays 1 for a refused replay and for one stopped before its end; only a finished replay whose
  // status is Matched gives 0.
  int code = 1;
  if (!ReplayPlayer::CheckCompatible(replayPlayer_->GetReplay(), GameRuntime().GetPlatform().AssetDir(), &error)) {
    Say("replay refused: " + options_.replay.string() + ": " + error);
  } else {
    const Vec2 screen = GameRuntime().GetPlatform().ScreenSize();
    const Vec2 recorded = replayPlayer_->GetReplay().start.screen;
    if (screen != recorded)
      Say("the window is " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
          " pixels, the replay was recorded at " + std::to_string(int(recorded.x)) + "x" +
          std::to_string(int(recorded.y)) + ": it may not play back exactly (--headless plays at the recorded size)");
    PlayReplayFrames(!options_.fast);
    if (replayPlayer_->Done()) {
      const bool matched = replayPlayer_->GetStatus() == ReplayPlayer::Status::Matched;
      Say("replay " + options_.replay.string() + ": " + replayPlayer_->Verdict());
      code = matched ? 0 : 1;
    } else {
      Say("replay stopped at frame " + std::to_string(replayPlayer_->FramesPlayed()));
    }
  }
  GameRuntime().GetEngine().Shutdown();
  replayPlayer_.reset();
  game_.reset();
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return code;
}

int DesktopApp::Run() {
  if (!options_.replay.empty()) return PlayReplay();
  // Recorded in the replays, so it is fixed here.
  seedDrawn_ = !options_.seed;
  if (seedDrawn_) options_.seed = std::random_device{}();
  if (!UseScratchDataDir() || !Boot()) return 1;
  // After the window opened: ours replace the handlers SDL installs.
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  // A picture costs time, not frame rate: it is drawn at the top level.
  if (options_.quality || !options_.screenshot.empty())
    QualitySettings::SetQualityLevel(options_.quality.value_or(QualitySettings::LevelCount() - 1));
  if (options_.stats) StartStats();
  int code = options_.frames > 0 ? PlayFixedFrames() : (PlayUntilQuit(), 0);
  if (stats_) PrintMomentStats();
  // From here on a failure sets the code to 1 and the remaining steps still run, so a lost replay
  // does not keep the audio from being written.
  if (!FinishRecorders()) code = 1;
  GameRuntime().GetEngine().Shutdown();
  // The callback inside stats_ draws through overlay_, so stats_ goes first.
  stats_.reset();
  overlay_.reset();
  bot_.reset();
  if (!WriteAudioOut()) code = 1;
  tabOpener_.reset();
  // The player was told on screen; a script running the game learns it here.
  const Platform& platform = GameRuntime().GetPlatform();
  if (platform.StorageFailures() > 0) {
    Say("progress could not be saved: " + platform.LastStorageError());
    code = 1;
  }
  return code;
}

}  // namespace ml
