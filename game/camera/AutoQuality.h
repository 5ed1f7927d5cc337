#pragma once
#include "game/camera/DeviceRank.h"
#include "game/camera/DeviceRating.h"

namespace ml {

// Picks the graphics quality level from the device's rating. The level in
// force outlives scene loads and changes only through these operations.
class AutoQuality {
 public:
  using CPURating = ml::CPURating;
  using GPURating = ml::GPURating;
  using DeviceRating = ml::DeviceRating;

  // Once at start-up, before the first scene: the device rating's rank
  // becomes the quality level.
  static void AssessQuality();
  // One level up or down, stopping at the ends.
  static void IncreaseQuality();
  static void DecreaseQuality();

  static DeviceRank DeviceQuality() { return deviceQuality_; }

  static constexpr const char* SOFTWARE_LOG_PREFIX = "AutoQuality: ";
  static constexpr const char* SOFTWARE_LOG_SUFFIX = " draws on the CPU: rated as a low-end graphics device";

 private:
  static void Apply(DeviceRank rank);

  // Matches the engine's default level until assessed.
  static inline DeviceRank deviceQuality_ = DeviceRank::MID_END;
};

}  // namespace ml
