#pragma once
#include <cstdint>

namespace ml {

// How a tween with more than one loop starts each new cycle.
enum class LoopType : uint8_t {
  Restart,      // from the start value again
  Yoyo,         // backwards on odd cycles, with the same ease
  Incremental,  // from where the previous cycle ended
};

// How a rotation tween reaches its Euler target.
enum class RotateMode : uint8_t {
  Fast,           // shortest way: each axis turns at most 180 degrees
  FastBeyond360,  // end minus start as given, so 720 turns twice
  LocalAxisAdd,   // the value is added about the object's own axes
};

// Identity of a tween in its manager's pool; stays valid (and reads as
// inactive) after the tween is gone.
struct TweenHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  uint32_t manager = 0;
  bool IsNone() const { return generation == 0; }
  bool operator==(const TweenHandle&) const = default;
};

}  // namespace ml
