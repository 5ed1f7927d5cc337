/*
 * Plays the game on a headless platform in frames of fixed length and writes the results as JSON
 * lines. A run boots the game, plays levels or looks at one other scene, and shuts down; a played
 * run also writes its summary and closes its recording. In each frame the scene is read into a
 * view, the bot may answer with a pointer event, and the game then advances. Bus events raised on
 * the way feed the tracker, which hands over a level once it has ended. The game owns the
 * platform, so the pointer kept here is good only as long as the game is.
 */
#include "app/sim/SimRunner.h"

#include <ostream>

#include "app/replay/ContentHash.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/FrameStats.h"
#include "engine/runtime/Runtime.h"
#include "game/GameBoot.h"
#include "game/config/SaveDataManager.h"
#include "game/core/flow/GameManager.h"

namespace ml {
namespace {
constexpr size_t LOG_LINES_SHOWN = 20;
// Raising the bot's look-ahead alone stops the build here: the reader has to reach at least one
// unit further than the bot plans.
static_assert(Bot::MAX_LOOK_AHEAD + 1.f <= SceneReader::READ_AHEAD, "the reader must see all the bot plans with");

const char* PhaseName(BotPhase phase) {
  switch (phase) {
    case BotPhase::Waiting: return "waiting";
    case BotPhase::Home: return "home";
    case BotPhase::Course: return "course";
    case BotPhase::Shop: return "shop";
    case BotPhase::Result: return "result";
  }
  return "?";
}
}  // namespace

// The bot's seed comes from options_, because the parameter has been moved from by then. This
// relies on options_ being declared before bot_.
SimRunner::SimRunner(SimOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), bot_(options_.seed) {}

// Does nothing more when Run has already shut the game down; after a failed boot this is where it
// happens.
SimRunner::~SimRunner() { Shutdown(); }

// Returns false in every case, so callers can return it or assign it to their result.
bool SimRunner::Fail(const std::string& message) {
  err_ << "moneylane-sim: " << message << "\n";
  return false;
}

// Flushed line by line: a run killed mid-level keeps every line it finished.
void SimRunner::WriteLine(const std::string& line) { out_ << line << '\n' << std::flush; }

void SimRunner::ReportLog() {
  if (!platform_) return;
  std::vector<std::string> lines;
  for (const auto& line : platform_->LogLines())
    if (line.level != LogLevel::Log) lines.push_back(line.text);
  // Keeps the newest lines: of 25, `from` is 5 and the last 20 are written. The size test stops
  // the unsigned subtraction from wrapping when there are fewer.
  const size_t from = lines.size() > LOG_LINES_SHOWN ? lines.size() - LOG_LINES_SHOWN : 0;
  for (size_t i = from; i < lines.size(); ++i) err_ << "  " << lines[i] << "\n";
}

bool SimRunner::Boot() {
  HeadlessPlatform::Options o;
  o.dataDir = options_.dataDir;
  o.assetDir = options_.assetDir;
  auto platform = std::make_unique<HeadlessPlatform>(o);
  // Taken before ownership moves into GameBoot below. Shutdown clears it together with the game.
  platform_ = platform.get();
  GameBootOptions boot;
  boot.seed = options_.seed;
  // Nothing is drawn headless: no UI draw list, and particle systems play
  // and stop as usual but emit nothing (no game rule reads particles).
  boot.drawUi = false;
  boot.particleBudget = 0;
  boot.firstScene = options_.scene;
  boot.debugMode = options_.debugMode;
  // The listeners are attached in this hook because the boot's outcome is already known when
  // GameBoot's constructor returns, and later ones could miss events. The hook works on its
  // runtime argument, as game_ is assigned only after that constructor.
  boot.beforeLaunch = [this](Runtime& runtime) {
    recorder_ = std::make_unique<BusRecorder>([this](const BusEvent& e) { OnEvent(e); });
    if (!options_.record.empty()) {
      ReplayRecorder::Options r;
      r.target = options_.record;
      r.seed = options_.seed;
      r.contentHash = ContentHash(runtime.GetPlatform().AssetDir());
      replayRecorder_ = std::make_unique<ReplayRecorder>(runtime, r);
    }
    runtime.GetWorld().sceneLoaded.AddListener([this](Scene& scene) { OnSceneLoaded(scene.Name()); });
  };
  game_ = std::make_unique<GameBoot>(std::move(platform), std::move(boot));
  if (game_->Booted()) {
    if (options_.stats)
      stats_ = std::make_unique<FrameStats>(
          *game_->GetRuntime(), FrameStats::DrawCalls{},
          [this](const FrameStats::Summary& s) { err_ << "stats: " << s.ToLine() << "\n"; });
    return true;
  }
  Fail(game_->Error() + ":");
  ReportLog();
  return false;
}

void SimRunner::OnSceneLoaded(const std::string& name) {
  // An index still pending was asked for by the scene before this one, so it is dropped too.
  reader_.Forget();
  indexPending_ = false;
  if (name != GameManager::MainSceneName()) return;
  // Each load of the main scene starts a level: the tracker's clock begins now and the bot starts
  // anew. Other scenes leave both alone.
  tracker_.Begin(Time::Now());
  bot_.NewLevel();
}

void SimRunner::OnEvent(const BusEvent& event) {
  if (options_.trace) WriteLine(TraceJsonLine(event));
  // The player spawns inside this dispatch: index once it is over.
  if (event.channel == "game" && event.name == "StageLoaded") indexPending_ = true;
  tracker_.OnEvent(event);
}

// The order matters: the bot decides on the state the last frame left, and its event is pushed
// before Frame so the game can take it in this same frame.
void SimRunner::Step() {
  if (indexPending_) {
    reader_.Index();
    tracker_.SetShopItems(reader_.ShopItems());
    if (options_.economy) ledger_.Index();
    indexPending_ = false;
  }
  reader_.Read(view_);
  // The view is the state the last frame left: what the run has taken so far.
  if (options_.economy && view_.phase == BotPhase::Course) ledger_.Step(view_.playerPosition.z, view_.balance);
  if (const auto event = bot_.NextFrame(view_)) platform_->Pointers().Push(*event);
  game_->GetRuntime()->Frame(FRAME_SECONDS);
  if (stats_) stats_->EndFrame(Time::UnscaledNow());
}

// Only a finished level raises `played`, so frames between levels are not counted. A level that
// runs too long, or a first level that never starts, ends the loop with an error.
bool SimRunner::PlayLevels(int levels) {
  const double bootStart = Time::Now();
  for (int played = 0; played < levels;) {
    Step();
    if (auto level = tracker_.TakeFinished()) {
      // Added before the line is written, so that the line and the summary both carry it. The
      // summary must also have the level before it is moved into the list.
      if (options_.economy) level->economy = TakeEconomy();
      WriteLine(level->ToJsonLine());
      summary_.Add(*level);
      levels_.push_back(std::move(*level));
      ++played;
      continue;
    }
    const double now = Time::Now();
    // Game time, not wall time: the default of 300 seconds is about 18,000 frames.
    if (tracker_.IsRunning() && now - tracker_.StartTime() > options_.maxSecondsPerLevel) {
      // The stuck level still gets its line and its place in the summary before the run stops.
      LevelReport stuck = tracker_.TimeOut(now);
      WriteLine(stuck.ToJsonLine());
      summary_.Add(stuck);
      levels_.push_back(stuck);
      // Read again because view_ dates from before the last frame.
      const BotView view = reader_.Read();
      Fail("level " + std::to_string(stuck.level) + " did not finish within " +
           std::to_string(options_.maxSecondsPerLevel) + " game seconds (the bot was at: " + PhaseName(view.phase) +
           "); the last warnings and errors:");
      ReportLog();
      return false;
    }
    // Applies only until the first level has been recorded; about 1,800 frames.
    if (!tracker_.IsRunning() && levels_.empty() && now - bootStart > BOOT_SECONDS) {
      Fail("the main scene did not start a level within " + std::to_string(BOOT_SECONDS) + " game seconds");
      ReportLog();
      return false;
    }
  }
  return true;
}

bool SimRunner::FinishRecording(std::string* error) { return !replayRecorder_ || replayRecorder_->Finish(error); }

LevelEconomy SimRunner::TakeEconomy() {
  LevelEconomy e;
  e.chips = ledger_.Take();
  // These are the totals the save holds, not the skins gained in this level. Without a save the
  // field keeps its default.
  if (SaveDataManager* save = SaveDataManager::Instance())
    e.skinsUnlocked =
        static_cast<int32_t>(save->Data().UnlockedKeyboardSkins.size() + save->Data().UnlockedExtraKeyCapSkins.size());
  return e;
}

void SimRunner::Shutdown() {
  if (!game_) return;
  // The replay recorder was built on the runtime, so it goes before the engine does.
  // FinishRecording therefore has to be called before Shutdown, or nothing is left to finish.
  replayRecorder_.reset();
  // The bus traffic of the shutdown is part of the run, the teardown's is not.
  if (Runtime* runtime = game_->GetRuntime()) runtime->GetEngine().Shutdown();
  // Read after the engine's shutdown, so that writes made during it count, and before the game is
  // destroyed, which takes the platform with it.
  if (platform_ && platform_->StorageFailures() > 0) storageError_ = platform_->LastStorageError();
  recorder_.reset();
  stats_.reset();
  game_.reset();
  platform_ = nullptr;
}

Runtime* SimRunner::GetRuntime() const { return game_ ? game_->GetRuntime() : nullptr; }

bool SimRunner::LookAtScene() {
  // The quotient of two floats may fall just under 60; adding a half before the cut keeps it at 60
  // frames.
  const int frames = static_cast<int>(SCENE_SECONDS / FRAME_SECONDS + 0.5f);
  for (int i = 0; i < frames; ++i) game_->GetRuntime()->Frame(FRAME_SECONDS);
  Scene& scene = game_->GetRuntime()->GetWorld().ActiveScene();
  int objects = 0;
  game_->GetRuntime()->GetWorld().ForEachLoadedRoot([&objects](SceneObject& root) {
    root.Walk([&objects](SceneObject&) {
      ++objects;
      return true;
    });
    return true;
  });
  // Counts the whole log, so errors from the boot fail the scene too.
  int errors = 0;
  for (const auto& line : platform_->LogLines()) errors += line.level == LogLevel::Error;
  WriteLine(R"({"scene":")" + scene.Name() + R"(","seconds":)" + std::to_string(static_cast<int>(SCENE_SECONDS)) +
            R"(,"objects":)" + std::to_string(objects) + R"(,"errors":)" + std::to_string(errors) + "}");
  if (errors == 0) return true;
  Fail("the scene logged errors:");
  ReportLog();
  return false;
}

int SimRunner::Run() {
  if (!Boot()) return 1;
  if (!options_.scene.empty() && options_.scene != GameManager::MainSceneName()) {
    const bool looked = LookAtScene();
    Shutdown();
    return looked ? 0 : 1;
  }
  bool ok = PlayLevels(options_.levels);
  // Written after a failed run as well, covering the levels played up to then.
  WriteLine(summary_.ToJsonLine());
  std::string error;
  if (!FinishRecording(&error)) ok = Fail("the replay was not written: " + error);
  Shutdown();
  // storageError_ is filled by Shutdown, so this test cannot come earlier. Levels that were all
  // played still end in 1 if a save was lost.
  if (!storageError_.empty()) {
    Fail("progress could not be saved: " + storageError_);
    return 1;
  }
  return ok ? 0 : 1;
}

}  // namespace ml
