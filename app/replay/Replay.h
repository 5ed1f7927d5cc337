#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/GameStateSample.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Random.h"
#include "engine/math/Vec2.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PointerEvent.h"

namespace ml {

// Where a replay begins: the moment a main scene is about to be built, with
// everything the level reads that a fresh start would not give back (the
// save record, the shared generator, the clock, the biome of the last level).
struct ReplayStart {
  uint32_t seed = 0;
  bool creative = false;
  Vec2 screen{1080, 1920};
  ScreenRect safeArea{0, 0, 1080, 1920};
  Engine::ClockState clock;
  Random::State random{};
  int32_t biome = -1;      // the biome applied last, -1 for none yet
  std::string saveRecord;  // the live save record as JSON
};

// One frame as the recording played it: the time it was given and the
// pointer events it took (a new screen size, when the window was resized).
struct ReplayFrame {
  float deltaTime = 0;
  std::vector<PointerEvent> events;
  std::optional<Vec2> screen;
};

struct ReplayCheckpoint {
  uint32_t frame = 0;  // frames played when the sample was taken
  GameStateSample state;
};

// A recorded run. Format and encoding: docs/replay-format.md.
struct Replay {
  // 2: particle effects draw from random streams of their own, so the
  // particle emission is no longer kept (a version 1 recording dealt its
  // game with the effects' draws among the rules').
  static constexpr uint16_t FORMAT_VERSION = 2;
  static constexpr uint32_t CHECKPOINT_FRAMES = 60;

  std::string buildVersion;
  uint64_t contentHash = 0;
  ReplayStart start;
  std::vector<ReplayFrame> frames;
  // Every CHECKPOINT_FRAMES frames, and the last one after the last frame.
  std::vector<ReplayCheckpoint> checkpoints;
  // The last frame loads the next level and the last checkpoint is taken
  // as that level is about to be built (a level's own replay); otherwise
  // it follows the last frame (a recording that ended with the game).
  bool endsAtLevelLoad = false;

  const GameStateSample* EndState() const { return checkpoints.empty() ? nullptr : &checkpoints.back().state; }
};

}  // namespace ml
