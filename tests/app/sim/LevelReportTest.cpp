/*
 * Checks the JSON lines written for a level, for a summary of several levels and for a traced
 * event. Sample supplies one filled report, which the tests print as it is or vary and add up.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/sim/LevelReport.h"

namespace ml {
namespace {

LevelReport Sample() {
  LevelReport r;
  r.level = 7;
  r.coins = 12;
  r.earned = 640;
  r.spent = 450;
  r.balance = 310;
  r.items = {"car_coupe_red"};
  r.shopIndex = 2;
  // 3121 / 60 is 52.01666..., which must print rounded to three decimals as 52.017, while the
  // exact 40 below prints as 40.0.
  r.seconds = 3121.0 / 60.0;
  r.courseSeconds = 2400.0 / 60.0;
  r.outcome = LevelOutcome::LeftShop;
  r.giftProgress = 60;
  r.skin = 2;
  r.skinUnlocked = 3;
  return r;
}

TEST(LevelReport, OneJsonObjectPerLineWithFieldsInAFixedOrder) {
  const std::string line = Sample().ToJsonLine();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  // The whole text is compared, so a renamed, moved or added field fails here. itemsBought is not
  // set in Sample; it follows from the one entry in items.
  EXPECT_EQ(line, R"({"level":7,"coins":12,"earned":640,"spent":450,"balance":310,"itemsBought":1,)"
                  R"("items":["car_coupe_red"],"shopIndex":2,"seconds":52.017,"courseSeconds":40.0,"outcome":"left",)"
                  R"("giftProgress":60,"skin":2,"skinUnlocked":3})");
}

TEST(LevelReport, SummaryAddsUpLevelsAndKeepsTheLastBalance) {
  SimSummary s;
  LevelReport a = Sample();
  LevelReport b = Sample();
  b.outcome = LevelOutcome::Cleared;
  b.items = {"gem_ruby", "gem_emerald"};
  // Unlike coins and earned, the balance is not summed: the result must be 25, not 310 + 25.
  b.balance = 25;
  s.Add(a);
  s.Add(b);
  const auto j = nlohmann::json::parse(s.ToJsonLine());
  EXPECT_TRUE(j["summary"].get<bool>());
  EXPECT_EQ(j["levels"], 2);
  EXPECT_EQ(j["cleared"], 1);
  EXPECT_EQ(j["left"], 1);
  EXPECT_EQ(j["timeout"], 0);
  EXPECT_EQ(j["coins"], 24);
  EXPECT_EQ(j["earned"], 1280);
  EXPECT_EQ(j["itemsBought"], 3);
  EXPECT_EQ(j["balance"], 25);
  // One item and then two make 3 over 2 levels.
  EXPECT_DOUBLE_EQ(j["meanItems"].get<double>(), 1.5);
  EXPECT_DOUBLE_EQ(j["meanCourseSeconds"].get<double>(), 40.0);
}

TEST(LevelReport, TraceLineCarriesFrameTimeChannelAndName) {
  const BusEvent e{123, 2.05, "game", "StageLoaded", 0};
  EXPECT_EQ(TraceJsonLine(e), R"({"frame":123,"time":2.05,"channel":"game","event":"StageLoaded"})");
  EXPECT_EQ(EventName(GameEventType::CoinPicked), "CoinPicked");
  EXPECT_EQ(EventName(SystemEventType::BeforeMainSceneReload), "BeforeMainSceneReload");
  // A value outside the enum must still give a name and not fail.
  EXPECT_EQ(EventName(static_cast<GameEventType>(99)), "Unknown");
}

}  // namespace
}  // namespace ml
