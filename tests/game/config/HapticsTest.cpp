/*
 * Shows that feedback asked for while the switch is off is dropped and not queued: Failure stays
 * out of the platform's record even after switching on again.
 */
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml {
namespace {

TEST(HapticsTest, GlobalSwitchGatesFeedback) {
  HeadlessPlatform platform;
  Haptics::SetEnabled(true);
  Haptics::Haptic(HapticType::LightImpact);
  Haptics::SetEnabled(false);
  Haptics::Haptic(HapticType::Failure);
  Haptics::SetEnabled(true);
  Haptics::Haptic(HapticType::Success);
  EXPECT_EQ(platform.Haptics(), (std::vector<HapticType>{HapticType::LightImpact, HapticType::Success}));
}

}  // namespace
}  // namespace ml
