/*
 * Passes level reports to the analytics sink when reporting is allowed; a report made while it is
 * not is dropped, not kept for later.
 */
#include "game/core/flow/PublisherAnalytics.h"

#include "game/core/DebugMenuSwitches.h"
#include "game/core/Logger.h"

namespace ml {

bool PublisherAnalytics::IsReportingAllowed() {
  // The debug switch counts only in a development build; any other build passes on the first test.
  return !Logger::IsDevelopmentBuild() || DebugMenuSwitches::SendAnalyticsEvent;
}

void PublisherAnalytics::GameStarted(std::string_view levelText) {
  if (IsReportingAllowed()) Analytics::Sink().GameStarted(levelText);
}

void PublisherAnalytics::GameFinished(bool completed, float score, std::string_view levelText) {
  if (IsReportingAllowed()) Analytics::Sink().GameFinished(completed, score, levelText);
}

void PublisherAnalytics::GameFinished(bool completed, float score, std::string_view levelText,
                                      const AnalyticsSink::Properties& extra) {
  if (IsReportingAllowed()) Analytics::Sink().GameFinished(completed, score, levelText, extra);
}

}  // namespace ml
