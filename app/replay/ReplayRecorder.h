#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/replay/Replay.h"
#include "engine/loop/Engine.h"

namespace ml {

class Runtime;
class Scene;

// Records the game being played into replays: from each main-scene load on,
// every frame's time and the pointer events it took, and a state sample
// every 60 frames. Attached before the launch scene loads; frames before the
// first level are not kept (nothing in them reaches a level).
//   Session: one file for the whole run, rewritten at each level's end so a
//     crash loses only the level in progress, and closed by Finish.
//   EachLevel: one file per level in a folder, written when the level ends
//     (the next main-scene load) and by Finish; only the newest `keep` stay.
class ReplayRecorder {
 public:
  enum class Mode { Session, EachLevel };
  struct Options {
    Mode mode = Mode::Session;
    std::filesystem::path target;  // the file (Session) or the folder (EachLevel)
    int keep = 3;
    uint32_t seed = 0;
    bool creative = false;
    uint64_t contentHash = 0;
  };
  static constexpr const char* LEVEL_FILE_PREFIX = "level-";
  static constexpr const char* EXTENSION = ".mlreplay";

  ReplayRecorder(Runtime& runtime, Options options);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Closes the recording at the state the game is in now (call before the
  // engine shuts down) and writes it; false with the reason when nothing
  // was recorded or the file could not be written.
  bool Finish(std::string* error);
  bool IsRecording() const { return recording_; }
  const Replay& Current() const { return replay_; }
  // The file written last, empty before any.
  const std::filesystem::path& LastWritten() const { return lastWritten_; }

 private:
  void OnSceneBuilding(Scene& scene);
  void Begin();
  void TakeCheckpoint();
  void RecordFrame();
  bool Write(std::string* error);
  std::filesystem::path LevelFile() const;
  void PruneLevelFiles() const;

  Runtime& runtime_;
  Options options_;
  Replay replay_;
  bool recording_ = false;
  bool finished_ = false;
  int32_t level_ = 0;
  std::optional<Vec2> lastScreen_;
  std::filesystem::path lastWritten_;
  uint32_t sceneListener_ = 0;
  Engine::SystemId checkpointSystem_ = 0;
  Engine::SystemId frameSystem_ = 0;
};

}  // namespace ml
