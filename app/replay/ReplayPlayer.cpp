/*
 * Plays a recorded run back through the live game and compares states as it goes. Attach hooks in
 * two callbacks: one puts the recorded start back as the main scene is about to be built and turns
 * Booting into Playing, the other queues a frame's recorded input. Both lean on played_, which is
 * the count of finished frames and so the index of the next one; AfterFrame alone moves it on.
 * Once Finish has set an end status, the callbacks and AfterFrame do nothing more.
 */
#include "app/replay/ReplayPlayer.h"

#include <cinttypes>
#include <cstdio>

#include "app/replay/ContentHash.h"
#include "app/replay/ReplayAnchor.h"
#include "engine/loop/Application.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "game/core/flow/GameManager.h"

namespace ml {
namespace {

std::string Hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

}  // namespace

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

ReplayPlayer::~ReplayPlayer() { Detach(); }

// The asset folder is hashed last, once version and checkpoints have passed. `note` is written
// only when the content differs and `check` is Note.
bool ReplayPlayer::CheckCompatible(const Replay& replay, const std::filesystem::path& assetDir, std::string* error,
                                   ContentCheck check, std::string* note) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (replay.buildVersion != Application::Version())
    return fail("recorded by version " + replay.buildVersion + " of the game; this is version " +
                Application::Version());
  if (replay.checkpoints.empty()) return fail("the replay has no end state to compare with");
  const uint64_t here = ContentHash(assetDir);
  if (replay.contentHash == here) return true;
  const std::string difference = "recorded with other content (content hash " + Hex(replay.contentHash) + "; " +
                                 assetDir.string() + " hashes to " + Hex(here) + ")";
  if (check == ContentCheck::Refuse) return fail(difference);
  if (note) *note = difference;
  return true;
}

void ReplayPlayer::Attach(Runtime& runtime) {
  runtime_ = &runtime;
  Engine& engine = runtime.GetEngine();
  sceneListener_ = engine.GetWorld().sceneBuilding.AddListener([this](Scene& scene) { OnSceneBuilding(scene); });
  runtime.GetPlatform().SetDevicePointerEnabled(false);
  // One below the platform's own order, so the recorded events are queued before the platform's
  // input step runs.
  inputSystem_ = engine.AddSystem(
      FramePhase::Input, [this] { PushFrameInput(); }, Runtime::PLATFORM_INPUT_ORDER - 1);
}

// A null runtime_ marks a detached player, so a second call does nothing. Both callbacks capture
// `this` and must go before the player does, while the runtime is still alive.
void ReplayPlayer::Detach() {
  if (!runtime_) return;
  Engine& engine = runtime_->GetEngine();
  engine.RemoveSystem(inputSystem_);
  engine.GetWorld().sceneBuilding.RemoveListener(sceneListener_);
  runtime_->GetPlatform().SetDevicePointerEnabled(true);
  runtime_ = nullptr;
}

float ReplayPlayer::NextFrameSeconds() const {
  if (status_ == Status::Playing && played_ < replay_.frames.size()) return replay_.frames[played_].deltaTime;
  return BOOT_FRAME_SECONDS;
}

void ReplayPlayer::OnSceneBuilding(Scene& scene) {
  if (scene.Name() != GameManager::MainSceneName()) return;
  if (status_ == Status::Playing) {
    // The load falls inside the last frame, before AfterFrame counts it: with 600 frames, played_
    // is still 599 here. The recorder samples at this same point, so waiting for AfterFrame could
    // compare a different state.
    if (replay_.endsAtLevelLoad && played_ + 1 == replay_.frames.size()) levelLoadSample_ = GameStateSample::Capture();
    return;
  }
  if (status_ != Status::Booting) return;
  std::string why;
  if (!ReplayAnchor::Apply(*runtime_, replay_.start, &why)) return Finish(Status::Failed, why);
  status_ = Status::Playing;
  anchoredThisFrame_ = true;
}

void ReplayPlayer::PushFrameInput() {
  if (status_ != Status::Playing || played_ >= replay_.frames.size()) return;
  const ReplayFrame& frame = replay_.frames[played_];
  // Set only in frames where the size changed; a platform that is not headless keeps its own size.
  if (frame.screen)
    if (HeadlessPlatform* headless = runtime_->Headless()) headless->SetScreenSize(*frame.screen);
  for (const PointerEvent& e : frame.events) runtime_->GetPlatform().Pointers().Push(e);
}

void ReplayPlayer::AfterFrame() {
  if (status_ == Status::Booting) {
    if (++bootFrames_ > MAX_BOOT_FRAMES) Finish(Status::Failed, "the game did not reach its first level");
    return;
  }
  if (status_ != Status::Playing) return;
  // The frame that reached the start belongs to the boot.
  if (anchoredThisFrame_)
    anchoredThisFrame_ = false;
  else
    ++played_;
  // The last checkpoint is the end state, left to the code below. The list must not be empty, or
  // size() - 1 wraps round; CheckCompatible refuses such a replay.
  const size_t last = replay_.checkpoints.size() - 1;
  while (nextCheckpoint_ < last && replay_.checkpoints[nextCheckpoint_].frame <= played_) {
    const ReplayCheckpoint& c = replay_.checkpoints[nextCheckpoint_++];
    // A sample for an earlier frame is stepped over, as its state can no longer be captured.
    if (c.frame == played_) Check(c.state, c.frame, GameStateSample::Capture());
    if (Done()) return;
  }
  if (played_ < replay_.frames.size()) return;
  const ReplayCheckpoint& end = replay_.checkpoints.back();
  if (replay_.endsAtLevelLoad && !levelLoadSample_)
    return Finish(Status::Diverged, "diverged at frame " + std::to_string(played_) +
                                        ": the recording loaded the next level here, the playback did not");
  Check(end.state, end.frame, replay_.endsAtLevelLoad ? *levelLoadSample_ : GameStateSample::Capture());
  if (!Done())
    Finish(Status::Matched, "matched: " + std::to_string(played_) + " frames, end state hash " + Hex(end.state.Hash()) +
                                " (" + end.state.Describe() + ")");
}

void ReplayPlayer::Check(const GameStateSample& expected, uint32_t frame, const GameStateSample& actual) {
  const std::string diff = actual.Difference(expected);
  if (diff.empty()) return;
  Finish(Status::Diverged,
         "diverged at frame " + std::to_string(frame) + " of " + std::to_string(replay_.frames.size()) + ": " + diff);
}

void ReplayPlayer::Finish(Status status, std::string verdict) {
  status_ = status;
  verdict_ = std::move(verdict);
}

}  // namespace ml
