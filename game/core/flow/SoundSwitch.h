#pragma once
#include "engine/core/Behaviour.h"

namespace ml {

// Holds the audio's mute to the save record's sound switch (SoundsEnabled),
// from the scene's first frame on and in the frame the switch changes, so
// the switch silences what is playing too, and a restart keeps it. Also
// silences the game while it is in the background (a hidden tab, a phone's
// home screen), music included.
class SoundSwitch : public Behaviour {
 public:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void OnApplicationPause(bool paused) override;

  static void Apply();
};

}  // namespace ml
