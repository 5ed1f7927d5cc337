/*
 * Turns an effect preset into a mono 16-bit clip. Render takes the length from Duration and has
 * one ToneRenderer write the single tone, or each note in turn, into a float buffer. The low-pass
 * and the volume then run over the whole buffer before rounding. Noise state carries on from note
 * to note, while phase and envelope restart with each tone.
 */
#include "engine/audio/SfxSynth.h"

#include <algorithm>
#include <cmath>

namespace ml {

namespace {

constexpr double TWO_PI = 6.283185307179586;
// Cuts at a note's end fade this long, so tunes do not click.
constexpr double EDGE_SECONDS = 0.003;

// Small and fixed, so noise is the same on every platform.
struct NoiseSource {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits over 2^23 give 0 to just under 2, so the result lies in [-1, 1).
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.f;
  }
};

// Rises from 0 to 1 over the attack, falls from 1 + punch to 1 over the hold, then to 0 over the
// decay. A stage of zero length fails its test, so it is never divided by. With attack 0.1, hold
// 0.2 and punch 0.5, t = 0.2 gives 1.25.
double Envelope(const SfxPreset& p, double t) {
  if (t < p.attack) return t / p.attack;
  t -= p.attack;
  if (t < p.hold) return 1.0 + p.punch * (1.0 - t / p.hold);
  t -= p.hold;
  if (t < p.decay) return 1.0 - t / p.decay;
  return 0.0;
}

double ToneSeconds(const SfxPreset& p) { return static_cast<double>(p.attack) + p.hold + p.decay; }

// Keeps a reference to the preset, which must outlive the renderer.
class ToneRenderer {
 public:
  ToneRenderer(const SfxPreset& p, int rate) : p_(p), rate_(rate), noise_{p.seed * 2654435761u + 1u} {
    noiseValue_ = noise_.Next();
  }

  // One tone of `seconds`, `semitones` above the preset's frequency, added at `out`.
  void Tone(float* out, size_t count, float semitones) {
    phase_ = 0;
    const double base = p_.frequency * std::pow(2.0, semitones / 12.0);
    const double length = static_cast<double>(count) / rate_;
    const bool bends = p_.slide != 0 || p_.slideAccel != 0 || p_.vibratoDepth > 0;
    // Used when nothing bends the pitch, which spares the powers of Bent for each sample.
    const double steady = std::clamp(base, static_cast<double>(p_.minFrequency), static_cast<double>(p_.maxFrequency));
    for (size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / rate_;
      const double f = bends ? Bent(base, t) : steady;
      const double duty = std::clamp(p_.duty + p_.dutySweep * t, 0.05, 0.95);
      double env = Envelope(p_, t);
      // Caps the level near both ends of the tone, whatever the envelope says: 1 ms from either
      // end it is at most a third.
      env = std::min(env, std::min(t, length - t) / EDGE_SECONDS);
      out[i] = static_cast<float>(Wave(duty) * std::max(env, 0.0));
      Step(f);
    }
  }

 private:
  double Bent(double base, double t) const {
    // The exponent is in octaves, with the acceleration integrated over time: slide 1 and
    // slideAccel 2 give 1 + 1 = 2 octaves after one second, so 440 Hz becomes 1760.
    double f = base * std::exp2(p_.slide * t + 0.5 * p_.slideAccel * t * t);
    if (p_.vibratoDepth > 0) f *= std::exp2(p_.vibratoDepth / 12.0 * std::sin(TWO_PI * p_.vibratoRate * t));
    return std::clamp(f, static_cast<double>(p_.minFrequency), static_cast<double>(p_.maxFrequency));
  }

  double Wave(double duty) const {
    switch (p_.wave) {
      case SfxWave::Square: return phase_ < duty ? 1.0 : -1.0;
      case SfxWave::Saw: return 2.0 * phase_ - 1.0;
      case SfxWave::Sine: return std::sin(TWO_PI * phase_);
      case SfxWave::Triangle: return phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
      case SfxWave::Noise: return noiseValue_;
    }
    return 0.0;
  }

  void Step(double frequency) {
    // Noise takes a new value 32 times a period, so its pitch still slides.
    const double before = phase_ * 32.0;
    phase_ += frequency / rate_;
    // At most one new value is drawn per output sample, even if a high frequency crosses several
    // of the 32 steps.
    if (p_.wave == SfxWave::Noise && std::floor(phase_ * 32.0) != std::floor(before)) noiseValue_ = noise_.Next();
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  }

  const SfxPreset& p_;
  int rate_;
  NoiseSource noise_;
  float noiseValue_ = 0;
  double phase_ = 0;
};

}  // namespace

// A tune's last note rings out its envelope, unless the tune loops: then
// the clip is exactly its notes, so the loop keeps time.
float SfxSynth::Duration(const SfxPreset& p) {
  double seconds = ToneSeconds(p);
  if (!p.notes.empty()) {
    const double steps = static_cast<double>(p.noteSeconds) * p.notes.size();
    // Four notes of 0.1 s with a 0.3 s envelope last 0.4 s as a loop, and 0.4 - 0.1 + 0.3 = 0.6 s
    // otherwise.
    seconds = p.loop ? steps : steps - p.noteSeconds + std::max(ToneSeconds(p), static_cast<double>(p.noteSeconds));
  }
  return static_cast<float>(std::min(seconds, static_cast<double>(MAX_SECONDS)));
}

AudioClip SfxSynth::Render(const SfxPreset& p, std::string name, int sampleRate) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.loop = p.loop;
  // At least one sample, since the headless mixer does not play an empty clip.
  const size_t total = std::max<size_t>(1, static_cast<size_t>(std::lround(Duration(p) * sampleRate)));
  std::vector<float> mix(total, 0.f);
  ToneRenderer tones(p, sampleRate);
  if (p.notes.empty()) {
    tones.Tone(mix.data(), total, 0.f);
  } else {
    const size_t step = std::max<size_t>(1, static_cast<size_t>(std::lround(p.noteSeconds * sampleRate)));
    // Notes that would start beyond the MAX_SECONDS cap are dropped.
    for (size_t n = 0; n < p.notes.size() && n * step < total; ++n) {
      // The last note takes all that is left, its ring-out included; the others get one step. A
      // rest writes nothing and leaves its zeros.
      const size_t count = n + 1 == p.notes.size() ? total - n * step : std::min(step, total - n * step);
      if (p.notes[n]) tones.Tone(mix.data() + n * step, count, *p.notes[n]);
    }
  }
  // An alpha of 1 makes the filter below pass its input unchanged, which is how a lowPass of 0
  // turns it off.
  const double alpha = p.lowPass > 0 ? 1.0 - std::exp(-TWO_PI * p.lowPass / sampleRate) : 1.0;
  double filtered = 0;
  clip.samples.resize(total);
  for (size_t i = 0; i < total; ++i) {
    // Each output moves the fraction alpha towards the input. The state runs on across notes, so
    // the filter does not restart at their edges.
    filtered += alpha * (mix[i] - filtered);
    const double s = std::clamp(filtered * p.volume, -1.0, 1.0);
    clip.samples[i] = static_cast<int16_t>(std::lround(s * 32767.0));
  }
  return clip;
}

}  // namespace ml
