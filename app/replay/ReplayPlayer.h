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

// Plays a replay back in a freshly started game. The app drives the frames:
// each one it asks NextFrameSeconds, runs a frame of that length, then calls
// AfterFrame, until Done. Until the main scene is about to be built the game
// boots on its own; there the recorded start is put back and from the next
// frame on every frame gets the recorded time and pointer events. Each
// recorded state sample is compared as its frame is reached, and the first
// difference ends the playback, naming the frame and the part of the state.
class ReplayPlayer {
 public:
  enum class Status { Booting, Playing, Matched, Diverged, Failed };
  // Frames a start-up may take to reach its first level.
  static constexpr int MAX_BOOT_FRAMES = 60 * 60;
  static constexpr float BOOT_FRAME_SECONDS = 1.f / 60.f;

  explicit ReplayPlayer(Replay replay);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // What a replay recorded with other content gets: refused (what a user
  // gets), or played with the difference in `note`, its states deciding
  // (golden checks, which need not be re-recorded for a colour).
  enum class ContentCheck { Refuse, Note };
  // Refuses a replay of another build, or of other content unless `check`
  // is Note, with the reason in `error`.
  static bool CheckCompatible(const Replay& replay, const std::filesystem::path& assetDir, std::string* error,
                              ContentCheck check = ContentCheck::Refuse, std::string* note = nullptr);

  // Before the launch scene loads: takes over the pointer queue.
  void Attach(Runtime& runtime);
  void Detach();

  bool Done() const { return status_ != Status::Booting && status_ != Status::Playing; }
  Status GetStatus() const { return status_; }
  float NextFrameSeconds() const;
  void AfterFrame();
  // Frames of the recording played so far.
  uint32_t FramesPlayed() const { return played_; }
  // One line: matched with the end state hash, or where and how it differs.
  const std::string& Verdict() const { return verdict_; }
  const Replay& GetReplay() const { return replay_; }

 private:
  void OnSceneBuilding(Scene& scene);
  void PushFrameInput();
  void Check(const GameStateSample& expected, uint32_t frame, const GameStateSample& actual);
  void Finish(Status status, std::string verdict);

  Replay replay_;
  Runtime* runtime_ = nullptr;
  Status status_ = Status::Booting;
  uint32_t played_ = 0;
  int bootFrames_ = 0;
  bool anchoredThisFrame_ = false;
  size_t nextCheckpoint_ = 0;
  std::optional<GameStateSample> levelLoadSample_;
  std::string verdict_;
  uint32_t sceneListener_ = 0;
  Engine::SystemId inputSystem_ = 0;
};

}  // namespace ml
