/*
 * Builds a replay out of the running game and writes it to disk. A main-scene load starts the
 * recording; from then on one input system samples the state at the start of a frame and a second,
 * after the platform's input, appends the frame itself. The next main-scene load or Finish adds
 * the end state and writes the file. The length of replay_.frames is the clock for it all: a
 * checkpoint numbered n holds the state after n frames.
 */
#include "app/replay/ReplayRecorder.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "app/replay/ReplayAnchor.h"
#include "app/replay/ReplayCodec.h"
#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/runtime/Runtime.h"
#include "game/config/SaveDataManager.h"
#include "game/core/flow/GameManager.h"

namespace ml {

ReplayRecorder::ReplayRecorder(Runtime& runtime, Options options) : runtime_(runtime), options_(std::move(options)) {
  Engine& engine = runtime_.GetEngine();
  sceneListener_ = engine.GetWorld().sceneBuilding.AddListener([this](Scene& scene) { OnSceneBuilding(scene); });
  // A frame's sample is the state the frame before left: taken first thing,
  // before bots or the device touch the input.
  checkpointSystem_ = engine.AddSystem(
      FramePhase::Input, [this] { TakeCheckpoint(); }, Runtime::PLATFORM_INPUT_ORDER - 100);
  // After the platform's input: the events this frame took.
  frameSystem_ = engine.AddSystem(
      FramePhase::Input, [this] { RecordFrame(); }, Runtime::PLATFORM_INPUT_ORDER + 1);
}

// Writes nothing: a recording still open is lost unless Finish ran first. The engine must outlive
// the recorder, whose callbacks capture `this`.
ReplayRecorder::~ReplayRecorder() {
  Engine& engine = runtime_.GetEngine();
  engine.RemoveSystem(checkpointSystem_);
  engine.RemoveSystem(frameSystem_);
  engine.GetWorld().sceneBuilding.RemoveListener(sceneListener_);
}

void ReplayRecorder::OnSceneBuilding(Scene& scene) {
  if (finished_ || scene.Name() != GameManager::MainSceneName()) return;
  if (recording_) {
    // The level played out: its last sample is the state the next one starts from.
    replay_.checkpoints.push_back({static_cast<uint32_t>(replay_.frames.size()), GameStateSample::Capture()});
    replay_.endsAtLevelLoad = true;
    Write(nullptr);
    if (options_.mode == Mode::Session) {
      // A session goes on in the same replay, so the end record just written to the file comes out
      // again. Left in, it would become an ordinary checkpoint holding a state from the middle of
      // a frame, while playback compares those after the frame.
      replay_.checkpoints.pop_back();
      replay_.endsAtLevelLoad = false;
      return;
    }
  }
  Begin();
}

void ReplayRecorder::Begin() {
  replay_ = Replay{};
  replay_.buildVersion = Application::Version();
  replay_.contentHash = options_.contentHash;
  replay_.start = ReplayAnchor::Capture(runtime_, options_.seed, options_.creative);
  // The start already holds the screen size, so the first frame stores one only if it has changed
  // since.
  lastScreen_ = replay_.start.screen;
  SaveDataManager* save = SaveDataManager::Instance();
  // Taken at the start because LevelFile needs it when the level is written, at the next load.
  // Without save data the level counts as 0.
  level_ = save ? save->Data().LevelNumber() : 0;
  recording_ = true;
}

void ReplayRecorder::TakeCheckpoint() {
  const size_t n = replay_.frames.size();
  // No sample at 0 frames, where the recorded start itself stands for the state.
  if (!recording_ || n == 0 || n % Replay::CHECKPOINT_FRAMES != 0) return;
  if (!replay_.checkpoints.empty() && replay_.checkpoints.back().frame == n) return;
  replay_.checkpoints.push_back({static_cast<uint32_t>(n), GameStateSample::Capture()});
}

void ReplayRecorder::RecordFrame() {
  if (!recording_) return;
  ReplayFrame frame;
  frame.deltaTime = Time::UnscaledDeltaTime();
  const auto& taken = runtime_.GetPlatform().Pointers().Taken();
  frame.events.assign(taken.begin(), taken.end());
  const Vec2 screen = runtime_.GetPlatform().ScreenSize();
  if (!lastScreen_ || screen != *lastScreen_) frame.screen = screen;
  lastScreen_ = screen;
  replay_.frames.push_back(std::move(frame));
}

// A second call writes nothing and returns true. finished_ also keeps a later main-scene load from
// starting a new recording.
bool ReplayRecorder::Finish(std::string* error) {
  if (finished_) return true;
  finished_ = true;
  if (!recording_) {
    if (error) *error = "no level was played, nothing to record";
    return false;
  }
  recording_ = false;
  replay_.checkpoints.push_back({static_cast<uint32_t>(replay_.frames.size()), GameStateSample::Capture()});
  replay_.endsAtLevelLoad = false;
  return Write(error);
}

std::filesystem::path ReplayRecorder::LevelFile() const {
  return options_.target / (LEVEL_FILE_PREFIX + std::to_string(level_) + EXTENSION);
}

bool ReplayRecorder::Write(std::string* error) {
  const std::filesystem::path file = options_.mode == Mode::Session ? options_.target : LevelFile();
  std::error_code ec;
  // An error here is not reported by itself; if the folder is missing, the write below fails and
  // gives the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!ReplayCodec::Write(file, replay_, error)) return false;
  lastWritten_ = file;
  // Reached only after a successful write, so a failed one costs no older file.
  if (options_.mode == Mode::EachLevel) PruneLevelFiles();
  return true;
}

// Newest first by the time they were written; a retried level overwrote its file.
void ReplayRecorder::PruneLevelFiles() const {
  struct Entry {
    std::filesystem::file_time_type time;
    std::filesystem::path path;
  };
  std::vector<Entry> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(options_.target, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Other files in the folder are left alone: both the prefix and the extension must fit.
    if (name.rfind(LEVEL_FILE_PREFIX, 0) == 0 && it->path().extension() == EXTENSION)
      files.push_back({it->last_write_time(ec), it->path()});
  }
  std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.time > b.time; });
  // With `keep` at 3 and five files, indexes 3 and 4 go, the two oldest. A negative `keep` counts
  // as 0.
  for (size_t i = static_cast<size_t>(std::max(options_.keep, 0)); i < files.size(); ++i)
    std::filesystem::remove(files[i].path, ec);
}

}  // namespace ml
