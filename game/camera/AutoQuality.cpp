/*
 * Keeps a device rank and the engine's quality level in step by sending each change through Apply.
 */
#include "game/camera/AutoQuality.h"

#include <string>

#include "engine/render/QualitySettings.h"
#include "game/core/Logger.h"

namespace ml {

void AutoQuality::AssessQuality() {
  const DeviceRating& device = DeviceRating::CURRENT();
  // Said once: a slow game on such a machine is the renderer, not the game.
  if (device.gpu.IsSoftwareRasteriser())
    Logger::Info(std::string(SOFTWARE_LOG_PREFIX) + device.gpu.model + SOFTWARE_LOG_SUFFIX);
  Apply(device.rank);
}

void AutoQuality::IncreaseQuality() {
  if (deviceQuality_ == DeviceRank::HIGH_END) return;
  // Steps by enumerator value, so ranks must stay consecutive from VERY_LOW_END up to HIGH_END;
  // the check above stops a step past the end.
  Apply(static_cast<DeviceRank>(static_cast<int>(deviceQuality_) + 1));
}

void AutoQuality::DecreaseQuality() {
  if (deviceQuality_ == DeviceRank::VERY_LOW_END) return;
  Apply(static_cast<DeviceRank>(static_cast<int>(deviceQuality_) - 1));
}

void AutoQuality::Apply(DeviceRank rank) {
  deviceQuality_ = rank;
  QualitySettings::SetQualityLevel(static_cast<int>(rank), true);
}

}  // namespace ml
