#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class PlayerCore;

// The sounds of what the character runs into, told by the same contacts
// the player core reads: piles (a quick series climbs in pitch, a pause
// starts it again), gates and catchers that take money, the characters met.
class PlayerSounds : public Behaviour {
 public:
  // Piles picked within this gap of each other form a series.
  static constexpr float SERIES_GAP_SECONDS = 0.6f;
  // Each pile of a series a semitone higher, up to an octave.
  static constexpr int SERIES_MAX_STEPS = 12;

  // The pitch of the pile picked `step` places into a series.
  static float SeriesPitch(int step);

  void Start() override;
  void LateUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void PickPile();

  Ref<PlayerCore> core_;
  int seriesStep_ = -1;
  double lastPickAt_ = -1e9;
  int stackBefore_ = 0;
};

}  // namespace ml
