#pragma once
// Internal to the tween module: one entry of the manager's pool.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/TweenValue.h"

namespace ml {

inline constexpr uint32_t NO_SLOT = std::numeric_limits<uint32_t>::max();

// A step of a sequence: a nested tween (slot) or a callback.
struct SequenceItem {
  float start = 0.0f;
  float duration = 0.0f;  // loops included
  uint32_t slot = NO_SLOT;
  std::function<void()> callback;
  bool IsCallback() const { return slot == NO_SLOT; }
};

struct TweenSlot {
  enum class Type : uint8_t { Tweener, Sequence };

  // ---- pool bookkeeping -------------------------------------------------------
  uint32_t generation = 1;
  uint32_t index = NO_SLOT;   // own place in the pool
  uint32_t parent = NO_SLOT;  // owning sequence
  bool used = false;
  bool alive = false;   // false once killed (freed at the end of the update)
  bool queued = false;      // waiting in the kill queue
  bool notifyKill = false;  // its kill callback is still to fire
  Type type = Type::Tweener;

  // ---- playback ------------------------------------------------------------------
  bool playing = true;
  bool delayComplete = false;
  bool startupDone = false;
  bool startFired = false;
  bool complete = false;
  bool autoKill = true;
  bool unscaled = false;
  bool relative = false;
  LoopType loopType = LoopType::Restart;
  int loops = 1;  // -1: endless
  int completedLoops = 0;
  float duration = 0.0f;
  float position = 0.0f;  // inside the current cycle
  float delay = 0.0f;
  float elapsedDelay = 0.0f;

  Ease ease = Ease::OutQuad;
  float overshoot = Eases::DEFAULT_OVERSHOOT;
  float period = Eases::DEFAULT_PERIOD;
  EaseFunction customEase;

  ObjectId target;
  int64_t id = 0;
  bool hasId = false;

  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  TweenValue value;  // tweeners

  // ---- sequences -------------------------------------------------------------------
  std::vector<SequenceItem> items;
  float lastInsertTime = 0.0f;
  // Eased cycle time applied last in this cycle, negative when the cycle has
  // not been applied yet (so a callback at time 0 fires).
  float appliedTime = -1.0f;

  bool IsNested() const { return parent != NO_SLOT; }
  bool Endless() const { return loops < 0; }
};

}  // namespace ml
