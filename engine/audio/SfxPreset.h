#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace ml {

enum class SfxWave { Square, Saw, Sine, Triangle, Noise };

// One synthesized effect: an oscillator (or noise) through an envelope,
// with pitch slides and vibrato; with `notes`, a short tune of such tones,
// the envelope restarting on each note. Content writes these as JSON.
struct SfxPreset {
  SfxWave wave = SfxWave::Square;
  float frequency = 440.f;    // Hz at the start of each tone
  float slide = 0.f;          // octaves per second
  float slideAccel = 0.f;     // octaves per second, per second
  float minFrequency = 20.f;  // slides hold inside [min, max]
  float maxFrequency = 12000.f;
  float vibratoDepth = 0.f;  // semitones
  float vibratoRate = 0.f;   // Hz
  float duty = 0.5f;         // square: share of the period spent high
  float dutySweep = 0.f;     // per second
  float attack = 0.f;        // seconds
  float hold = 0.05f;
  float decay = 0.2f;
  float punch = 0.f;  // extra level at the start of the hold, fading over it
  float volume = 0.5f;
  float lowPass = 0.f;  // cutoff in Hz, 0 = off
  // Semitones from `frequency`; none is a rest.
  std::vector<std::optional<float>> notes;
  float noteSeconds = 0.125f;
  bool loop = false;
  uint32_t seed = 1;  // noise
};

}  // namespace ml
