#pragma once
#include "engine/math/Vec2.h"

namespace ml {

enum class PointerEventType { Down, Move, Up, Cancel };

// One thing a pointer did, as the device reported it.
struct PointerEvent {
  // The first finger, or the primary mouse button: the only pointer the
  // game reads.
  static constexpr int PRIMARY = 0;

  PointerEventType type = PointerEventType::Move;
  Vec2 position;  // screen pixels, origin bottom-left, y up
  // Seconds on the pushing backend's clock; events are handed out in the
  // order they were pushed, never sorted by this.
  double time = 0;
  int pointer = PRIMARY;
};

}  // namespace ml
