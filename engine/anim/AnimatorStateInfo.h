#pragma once
#include <string_view>

namespace ml {

// What a layer is playing: which state, where in it, and how fast.
struct AnimatorStateInfo {
  int nameHash = 0;
  int fullPathHash = 0;  // hash of "Layer.State"
  int tagHash = 0;
  // Cycles played: 0..1 in the first cycle, growing on (also for clips
  // that do not loop, which then hold their last pose).
  float normalizedTime = 0;
  float length = 0;  // seconds of one cycle
  float speed = 1;
  float speedMultiplier = 1;
  bool loop = false;

  // Matches the state name or "Layer.State".
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

}  // namespace ml
