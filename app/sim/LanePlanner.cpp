/*
 * Chooses a lane position by weighing what lies ahead. ChooseX first turns the things in view into
 * stakes, each with a centre, a reach and a value scaled by nearness, then scores evenly spaced
 * positions against them and keeps the best. The stakes, samples and scores are scratch members
 * changed by const methods, so one planner must not serve two threads at once.
 */
#include "app/sim/LanePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/PortableMath.h"

namespace ml {

// Expected money from one play, less the price of the pause. A 40 percent chance of 100 against a
// loss of 50 with a balance of 30 gives 40 - 18 - 5 = 17.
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
    // The first tick counts on entry, then one more for each full tick time spent inside. A depth
    // of 18 at speed 9 with one-second ticks makes 3 ticks; at 20 a tick and a balance of 50 the
    // payoff is -50 - 30 = -80.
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

// A thing the character is already beside has a negative distance, which counts as 0 and gives the
// full weight of 1. With a decay of 5, a thing 5 metres ahead weighs about 0.37.
float LanePlanner::Weight(const CourseThing& thing, const BotView& view) const {
  const float front = view.playerPosition.z;
  if (thing.zMax < front - PLAYER_HALF_WIDTH) return 0.f;  // behind
  const float dz = thing.zMin - front;
  if (dz > tuning_.lookAhead) return 0.f;
  return PortableMath::Exp(-std::max(dz, 0.f) / tuning_.decay);
}

void LanePlanner::CollectStakes(const BotView& view) const {
  stakes_.clear();
  for (const CourseThing& thing : view.ahead) {
    const float w = Weight(thing, view);
    if (w <= 0.f) continue;
    const float payoff = Payoff(thing, view);
    // Things that neither pay nor cost are left out, so an obstacle does not push the bot aside
    // while the stack is empty.
    if (payoff == 0.f) continue;
    const bool hazard = payoff < 0.f;
    // A thing 1 metre wide is touched within 0.5 + 0.35 = 0.85 of its centre; as a hazard with a
    // margin of 0.3 it reaches 1.15.
    const float reach = 0.5f * (thing.xMax - thing.xMin) + PLAYER_HALF_WIDTH + (hazard ? tuning_.hazardMargin : 0.f);
    stakes_.push_back({0.5f * (thing.xMin + thing.xMax), reach, w * payoff, hazard});
  }
}

float LanePlanner::Score(float x, float current, float stayCost, const std::vector<Stake>& stakes) {
  float score = -stayCost * std::fabs(x - current);
  for (const Stake& s : stakes) {
    const float off = std::fabs(x - s.centre);
    if (off > s.reach) continue;
    // A gain worth 10 counts 10 at its centre and 5 at the edge of its reach.
    score += s.value * (s.hazard ? 1.f : 1.f - 0.5f * off / s.reach);
  }
  return score;
}

void LanePlanner::PlaceSamples(int steps) const {
  // The positions depend only on the step count, so they are rebuilt only when the lane width
  // changes it. 30 steps make 61 samples from -3 to 3.
  if (steps == sampledSteps_) return;
  sampledSteps_ = steps;
  samples_.clear();
  // Left to right, so the samples a stake reaches lie side by side.
  for (int i = -steps; i <= steps; ++i) samples_.push_back(i * STEP);
  scores_.resize(samples_.size());
}

namespace {
// Loops over the samples of one stake's reach; the others keep their score.
void AddHazard(float* __restrict scores, size_t from, size_t to, float value) {
  for (size_t k = from; k < to; ++k) scores[k] += value;
}

void AddGain(const float* __restrict xs, float* __restrict scores, size_t from, size_t to, float centre, float reach,
             float value) {
  for (size_t k = from; k < to; ++k) scores[k] += value * (1.f - 0.5f * std::fabs(xs[k] - centre) / reach);
}
}  // namespace

void LanePlanner::ScoreSamples(float current) const {
  const size_t n = samples_.size();
  const float* xs = samples_.data();
  float* scores = scores_.data();
  const float stayCost = tuning_.stayCost;
  for (size_t k = 0; k < n; ++k) scores[k] = -stayCost * std::fabs(xs[k] - current);
  const float* end = xs + n;
  for (const Stake& s : stakes_) {
    // The samples within reach, by the same test Score makes: rounding keeps
    // |x - centre| monotonic on either side of the centre, so they are one run.
    auto out = [&s](float x) { return std::fabs(x - s.centre) > s.reach; };
    // Two binary searches find the run: the first skips the samples left of the centre that are
    // out of reach, the second stops at the first one out of reach on the right. Both rely on the
    // samples being sorted. A reach that falls between two samples gives an empty run.
    const float* from = std::partition_point(xs, end, [&](float x) { return x < s.centre && out(x); });
    const float* to = std::partition_point(from, end, [&](float x) { return !out(x); });
    const auto a = static_cast<size_t>(from - xs), b = static_cast<size_t>(to - xs);
    if (s.hazard)
      AddHazard(scores, a, b, s.value);
    else
      AddGain(xs, scores, a, b, s.centre, s.reach, s.value);
  }
}

float LanePlanner::ChooseX(const BotView& view) const {
  const float limit = std::max(view.laneLimit, 0.f);
  // The small addend keeps rounding in the division from costing a lane its outermost step.
  const int steps = static_cast<int>(std::floor(limit / STEP + 1e-4f));
  CollectStakes(view);
  const float current = view.steerTargetX;
  float bestX = std::clamp(current, -limit, limit);
  // The present target is the one to beat. It is scored on its own because it may lie between two
  // samples, and by the same terms, so that the two results can be compared.
  float best = Score(bestX, current, tuning_.stayCost, stakes_);
  // With nothing at stake, moving could only cost, so the bot stays.
  if (stakes_.empty()) return bestX;
  PlaceSamples(steps);
  ScoreSamples(current);
  // From the middle outwards, so ties go to the centre of the course.
  const auto middle = static_cast<size_t>(steps);
  auto consider = [&](size_t k) {
    // A candidate must win by more than 0.001, so near-equal scores do not make the bot switch. On
    // a tie the earlier candidate stays: the present target first, then the one nearer the middle,
    // then right before left.
    if (scores_[k] > best + 1e-3f) {
      best = scores_[k];
      bestX = samples_[k];
    }
  };
  consider(middle);
  for (size_t i = 1; i <= middle; ++i) {
    consider(middle + i);
    consider(middle - i);
  }
  return bestX;
}

}  // namespace ml
