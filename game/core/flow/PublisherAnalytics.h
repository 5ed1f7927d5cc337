#pragma once
#include <string>
#include <string_view>

#include "engine/platform/Analytics.h"

namespace ml {

// The publisher's level reports, sent only where reporting is allowed: in a
// release build, or in a development build with the debug menu's analytics
// switch on.
class PublisherAnalytics {
 public:
  static bool IsReportingAllowed();
  static void GameStarted(std::string_view levelText);
  static void GameFinished(bool completed, float score, std::string_view levelText);
  static void GameFinished(bool completed, float score, std::string_view levelText,
                           const AnalyticsSink::Properties& extra);
};

}  // namespace ml
