#include "game/camera/AutoQuality.h"

#include "engine/render/QualitySettings.h"

namespace ml {

void AutoQuality::AssessQuality() { Apply(DeviceRating::CURRENT().rank); }

void AutoQuality::IncreaseQuality() {
  if (deviceQuality_ == DeviceRank::HIGH_END) return;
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
