#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SfxPreset.h"

namespace ml {

// Renders a preset to PCM. The same preset gives the same bytes every time.
class SfxSynth {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  // Longest clip rendered: what content may ask for at most.
  static constexpr float MAX_SECONDS = 30.f;

  static AudioClip Render(const SfxPreset& preset, std::string name, int sampleRate = SAMPLE_RATE);
  // Length of the rendered clip in seconds.
  static float Duration(const SfxPreset& preset);
};

}  // namespace ml
