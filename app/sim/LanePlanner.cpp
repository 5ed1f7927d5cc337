#include "app/sim/LanePlanner.h"

#include <algorithm>
#include <cmath>

namespace ml {

float LanePlanner::GambleValue(const GambleOdds& odds, const BotView& view) {
  const float p = std::clamp(odds.winPercent, 0, 100) / 100.f;
  // A loss cannot take more than the balance.
  const float loss = std::min<float>(static_cast<float>(-odds.loseAmount), static_cast<float>(view.balance));
  return p * static_cast<float>(odds.winAmount) - (1 - p) * loss - PAUSE_COST;
}

float LanePlanner::Payoff(const CourseThing& thing, const BotView& view) const {
  const bool carrying = view.stack > 0;
  const float balance = static_cast<float>(view.balance);
  switch (thing.kind) {
    case CourseThingKind::MoneyPile: return static_cast<float>(thing.value);
    case CourseThingKind::Coin: return COIN_VALUE;
    case CourseThingKind::Obstacle:
      // Costs its price and a pile, but only while piles are carried.
      return carrying ? -(std::min(balance, static_cast<float>(thing.value)) + 10.f) : 0.f;
    case CourseThingKind::MoneyCatcher: {
      if (!carrying) return 0.f;
      const float depth = std::max(0.f, thing.zMax - thing.zMin);
      const float seconds = depth / std::max(view.forwardSpeed, 0.1f);
      const float ticks = 1.f + std::floor(seconds / std::max(view.catcherTickSeconds, 0.01f));
      return -std::min(balance, ticks * static_cast<float>(-view.catcherLossPerTick)) - ticks * 10.f;
    }
    case CourseThingKind::Enemy: return -(std::min(balance, static_cast<float>(thing.value)) + PAUSE_COST);
    case CourseThingKind::Supporter: return -PAUSE_COST;
    case CourseThingKind::SlotMachine: return GambleValue(view.slot, view);
    case CourseThingKind::Lottery: return GambleValue(view.lottery, view);
  }
  return 0.f;
}

float LanePlanner::Weight(const CourseThing& thing, const BotView& view) const {
  const float front = view.playerPosition.z;
  if (thing.zMax < front - PLAYER_HALF_WIDTH) return 0.f;  // behind
  const float dz = thing.zMin - front;
  if (dz > tuning_.lookAhead) return 0.f;
  return std::exp(-std::max(dz, 0.f) / tuning_.decay);
}

std::vector<LanePlanner::Stake> LanePlanner::Stakes(const BotView& view) const {
  std::vector<Stake> stakes;
  stakes.reserve(view.ahead.size());
  for (const CourseThing& thing : view.ahead) {
    const float w = Weight(thing, view);
    if (w <= 0.f) continue;
    const float payoff = Payoff(thing, view);
    if (payoff == 0.f) continue;
    const bool hazard = payoff < 0.f;
    const float reach =
        0.5f * (thing.xMax - thing.xMin) + PLAYER_HALF_WIDTH + (hazard ? tuning_.hazardMargin : 0.f);
    stakes.push_back({0.5f * (thing.xMin + thing.xMax), reach, w * payoff, hazard});
  }
  return stakes;
}

float LanePlanner::Score(float x, float current, float stayCost, const std::vector<Stake>& stakes) {
  float score = -stayCost * std::fabs(x - current);
  for (const Stake& s : stakes) {
    const float off = std::fabs(x - s.centre);
    if (off > s.reach) continue;
    score += s.value * (s.hazard ? 1.f : 1.f - 0.5f * off / s.reach);
  }
  return score;
}

float LanePlanner::ChooseX(const BotView& view) const {
  const float limit = std::max(view.laneLimit, 0.f);
  const int steps = static_cast<int>(std::floor(limit / STEP + 1e-4f));
  const std::vector<Stake> stakes = Stakes(view);
  const float current = view.steerTargetX;
  float bestX = std::clamp(current, -limit, limit);
  float best = Score(bestX, current, tuning_.stayCost, stakes);
  if (stakes.empty()) return bestX;
  // From the middle outwards, so ties go to the centre of the course.
  for (int i = 0; i <= steps; ++i) {
    for (int side : {1, -1}) {
      const float x = side * i * STEP;
      const float s = Score(x, current, tuning_.stayCost, stakes);
      if (s > best + 1e-3f) {
        best = s;
        bestX = x;
      }
      if (i == 0) break;
    }
  }
  return bestX;
}

}  // namespace ml
