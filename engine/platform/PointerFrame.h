#pragma once
#include <cstdint>

#include "engine/math/Vec2.h"

namespace ml {

// What the pointer did in one frame. Began, Ended and Canceled are the
// frames of a down, an up and a cancel; a pressed pointer is Moved when
// its position changed since the last frame, else Stationary.
enum class PointerPhase : int32_t { None = -1, Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// The primary pointer as every consumer sees it in one frame.
struct PointerFrame {
  PointerPhase phase = PointerPhase::None;
  // Where the pointer is; kept after a release (and follows a hovering mouse).
  Vec2 position;
  // Movement since the last frame while pressed; zero in the Began frame.
  Vec2 delta;
  // Of the latest event handed out.
  double time = 0;
};

}  // namespace ml
