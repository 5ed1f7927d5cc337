#include "app/sim/LevelReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ml {
namespace {
// Game time is a sum of 1/60 s frames: milliseconds are all it holds.
double Millis(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }
}  // namespace

std::string_view OutcomeName(LevelOutcome outcome) {
  switch (outcome) {
    case LevelOutcome::Cleared: return "cleared";
    case LevelOutcome::LeftShop: return "left";
    case LevelOutcome::Failed: return "failed";
    case LevelOutcome::Reloaded: return "reloaded";
    case LevelOutcome::TimedOut: return "timeout";
  }
  return "timeout";
}

std::string LevelReport::ToJsonLine() const {
  nlohmann::ordered_json j;
  j["level"] = level;
  j["coins"] = coins;
  j["earned"] = earned;
  j["spent"] = spent;
  j["balance"] = balance;
  j["itemsBought"] = items.size();
  j["items"] = items;
  j["shopIndex"] = shopIndex;
  j["seconds"] = Millis(seconds);
  j["courseSeconds"] = Millis(courseSeconds);
  j["outcome"] = OutcomeName(outcome);
  j["giftProgress"] = giftProgress;
  j["skin"] = skin;
  j["skinUnlocked"] = skinUnlocked;
  if (economy) {
    nlohmann::ordered_json chips = nlohmann::ordered_json::object();
    for (const auto& [kind, stats] : economy->chips)
      chips[kind] = {{"runs", stats.runs}, {"losses", stats.losses}, {"lost", stats.lost}};
    j["economy"] = {{"skinsUnlocked", economy->skinsUnlocked}, {"chips", std::move(chips)}};
  }
  return j.dump();
}

bool LevelReport::FromJsonLine(std::string_view line, LevelReport& out) {
  const auto j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object() || !j.contains("level") || !j.contains("outcome")) return false;
  try {
    LevelReport r;
    r.level = j.at("level").get<int32_t>();
    r.coins = j.at("coins").get<int32_t>();
    r.earned = j.at("earned").get<int32_t>();
    r.spent = j.at("spent").get<int32_t>();
    r.balance = j.at("balance").get<int32_t>();
    r.items = j.at("items").get<std::vector<std::string>>();
    r.shopIndex = j.at("shopIndex").get<int32_t>();
    r.seconds = j.at("seconds").get<double>();
    r.courseSeconds = j.at("courseSeconds").get<double>();
    const std::string outcome = j.at("outcome").get<std::string>();
    r.outcome = LevelOutcome::TimedOut;
    for (LevelOutcome o : {LevelOutcome::Cleared, LevelOutcome::LeftShop, LevelOutcome::Failed, LevelOutcome::Reloaded})
      if (OutcomeName(o) == outcome) r.outcome = o;
    out = std::move(r);
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

void SimSummary::Add(const LevelReport& level) {
  ++levels;
  switch (level.outcome) {
    case LevelOutcome::Cleared: ++cleared; break;
    case LevelOutcome::LeftShop: ++leftShop; break;
    case LevelOutcome::Failed: ++failed; break;
    case LevelOutcome::Reloaded: ++reloaded; break;
    case LevelOutcome::TimedOut: ++timedOut; break;
  }
  coins += level.coins;
  earned += level.earned;
  itemsBought += static_cast<int64_t>(level.items.size());
  balance = level.balance;
  gameSeconds += level.seconds;
  courseSeconds += level.courseSeconds;
}

std::string SimSummary::ToJsonLine() const {
  const double n = levels > 0 ? levels : 1;
  nlohmann::ordered_json j;
  j["summary"] = true;
  j["levels"] = levels;
  j["cleared"] = cleared;
  j["left"] = leftShop;
  j["failed"] = failed;
  j["reloaded"] = reloaded;
  j["timeout"] = timedOut;
  j["coins"] = coins;
  j["earned"] = earned;
  j["itemsBought"] = itemsBought;
  j["balance"] = balance;
  j["gameSeconds"] = Millis(gameSeconds);
  j["meanSeconds"] = Millis(gameSeconds / n);
  j["meanCourseSeconds"] = Millis(courseSeconds / n);
  j["meanEarned"] = Millis(static_cast<double>(earned) / n);
  j["meanItems"] = Millis(static_cast<double>(itemsBought) / n);
  return j.dump();
}

std::string TraceJsonLine(const BusEvent& event) {
  nlohmann::ordered_json j;
  j["frame"] = event.frame;
  j["time"] = Millis(event.time);
  j["channel"] = event.channel;
  j["event"] = event.name;
  return j.dump();
}

}  // namespace ml
