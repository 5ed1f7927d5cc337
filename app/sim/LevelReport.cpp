/*
 * Turns level reports, run totals and bus events into single-line JSON, and reads a level line
 * back. ToJsonLine and FromJsonLine must agree on key names, and both take outcome names from
 * OutcomeName, so a renamed key has to change on both sides. SimSummary::Add folds one report at a
 * time into running totals, and the means are derived from those totals when the summary is
 * printed. Times are rounded on the way out, so a line read back holds the rounded value.
 */
#include "app/sim/LevelReport.h"

#include <cmath>
#include <cstdint>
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
  // Reached for a value outside the enumerators; it prints like a timeout.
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
    // Made an object up front, so a level without chips prints {} here and not null.
    nlohmann::ordered_json chips = nlohmann::ordered_json::object();
    for (const auto& [kind, stats] : economy->chips)
      chips[kind] = {{"runs", stats.runs}, {"losses", stats.losses}, {"lost", stats.lost}};
    j["economy"] = {{"skinsUnlocked", economy->skinsUnlocked}, {"chips", std::move(chips)}};
  }
  return j.dump();
}

bool LevelReport::FromJsonLine(std::string_view line, LevelReport& out) {
  // Checked field by field: the browser build has no exceptions to catch.
  const auto j = nlohmann::json::parse(line, nullptr, false);
  // A line that does not parse gives a discarded value, which is not an object and so ends here.
  // Testing for "outcome" now also lets the code below use its iterator without comparing it with
  // end().
  if (!j.is_object() || !j.contains("level") || !j.contains("outcome")) return false;
  const auto integer = [&](const char* key, int32_t& to) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    // Read as 64 bits first, so that 3000000000 is refused instead of being cut down to a wrong
    // 32-bit number.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    to = static_cast<int32_t>(v);
    return true;
  };
  const auto number = [&](const char* key, double& to) {
    const auto it = j.find(key);
    // Whole numbers pass too: 12 is read as 12.0.
    if (it == j.end() || !it->is_number()) return false;
    to = it->get<double>();
    return true;
  };
  // Filled apart from out, so a line refused halfway leaves the caller's report as it was. Fields
  // not read below, such as skinUnlocked, keep their defaults.
  LevelReport r;
  if (!integer("level", r.level) || !integer("coins", r.coins) || !integer("earned", r.earned) ||
      !integer("spent", r.spent) || !integer("balance", r.balance) || !integer("shopIndex", r.shopIndex) ||
      !number("seconds", r.seconds) || !number("courseSeconds", r.courseSeconds))
    return false;
  const auto items = j.find("items");
  if (items == j.end() || !items->is_array()) return false;
  for (const auto& item : *items) {
    if (!item.is_string()) return false;
    r.items.push_back(item.get<std::string>());
  }
  const auto outcome = j.find("outcome");
  if (!outcome->is_string()) return false;
  // "timeout" is not among the names tried below; it and any unknown name both end as TimedOut.
  r.outcome = LevelOutcome::TimedOut;
  for (LevelOutcome o : {LevelOutcome::Cleared, LevelOutcome::LeftShop, LevelOutcome::Failed, LevelOutcome::Reloaded})
    if (OutcomeName(o) == outcome->get_ref<const std::string&>()) r.outcome = o;
  out = std::move(r);
  return true;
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
  // Overwritten, not summed: the summary shows the balance of the report added last, so reports
  // must be added in the order played.
  balance = level.balance;
  gameSeconds += level.seconds;
  courseSeconds += level.courseSeconds;
}

std::string SimSummary::ToJsonLine() const {
  // With no levels the divisor is 1, which makes the means 0 instead of 0/0. Earning 100 over 3
  // levels prints a meanEarned of 33.333.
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
