#pragma once
#include <vector>

#include "app/sim/BotView.h"

namespace ml {

// Picks the sideways position to steer for: every lane position across the
// course is scored by what the character would run into there within the
// look-ahead, gains counted by their money and hazards by what they would
// take now (an obstacle or a money catcher costs nothing with an empty
// stack), nearer things weighing more.
class LanePlanner {
 public:
  struct Tuning {
    float lookAhead = 9.f;      // metres ahead that count
    float decay = 5.f;          // metres over which weight falls to 1/e
    float hazardMargin = 0.3f;  // extra berth given to hazards
    float stayCost = 0.5f;      // money per metre of steering, against dithering
  };

  static constexpr float PLAYER_HALF_WIDTH = 0.35f;
  static constexpr float STEP = 0.1f;
  // A pause at a machine or a character costs time; priced in money.
  static constexpr float PAUSE_COST = 5.f;
  static constexpr float COIN_VALUE = 2.f;

  explicit LanePlanner(Tuning tuning) : tuning_(tuning) {}
  LanePlanner() : LanePlanner(Tuning{}) {}
  const Tuning& GetTuning() const { return tuning_; }

  float ChooseX(const BotView& view) const;
  // Money expected from running through `thing` in the state of `view`.
  float Payoff(const CourseThing& thing, const BotView& view) const;

 private:
  // A thing within the look-ahead, its payoff weighted by nearness.
  struct Stake {
    float centre;
    float reach;  // farthest lane offset that still touches it
    float value;
    bool hazard;
  };

  static float GambleValue(const GambleOdds& odds, const BotView& view);
  void CollectStakes(const BotView& view) const;
  // Hazards count in full anywhere within reach (and the margin); gains
  // count more the more centred, so the bot aims at them, not their edges.
  static float Score(float x, float current, float stayCost, const std::vector<Stake>& stakes);
  // Score for every sample at once, stake by stake: each sample adds the
  // same terms in the same order as Score, but each stake's loop runs over
  // the samples it reaches.
  void ScoreSamples(float current) const;
  void PlaceSamples(int steps) const;
  float Weight(const CourseThing& thing, const BotView& view) const;

  Tuning tuning_;
  // Scratch reused between calls (the bot plans every frame).
  mutable std::vector<Stake> stakes_;
  mutable std::vector<float> samples_;  // lane positions, left to right
  mutable std::vector<float> scores_;
  mutable int sampledSteps_ = -1;
};

}  // namespace ml
