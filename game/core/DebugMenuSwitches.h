#pragma once

namespace ml {

// The development switches of the debug menu scene. They live for the
// process, across scene loads; the debug menu's toggles write them. They sit
// in core because the code that reads them (the level reports) lies
// below the debug tools.
struct DebugMenuSwitches {
  static inline bool ShowInterstitialAds = true;
  static inline bool ShowRewardedAds = true;
  static inline bool ShowBannerAds = true;
  // Lets a development build send the level reports like a release build.
  static inline bool SendAnalyticsEvent = false;
};

}  // namespace ml
