#pragma once

namespace ml {

// The development switches of the debug menu scene. They live for the
// process, across scene loads; the debug menu's toggles write them.
struct DebugMenuSwitches {
  static inline bool ShowInterstitialAds = true;
  static inline bool ShowRewardedAds = true;
  static inline bool ShowBannerAds = true;
  // Lets a development build send the level reports like a release build.
  static inline bool SendAnalyticsEvent = false;
};

}  // namespace ml
