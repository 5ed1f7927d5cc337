#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/audio/SfxSynth.h"

namespace ml {
namespace {

uint64_t Fnv1a(const std::vector<int16_t>& s) {
  uint64_t h = 1469598103934665603ull;
  for (int16_t v : s) {
    for (int b = 0; b < 2; ++b) {
      h ^= static_cast<uint8_t>(static_cast<uint16_t>(v) >> (8 * b));
      h *= 1099511628211ull;
    }
  }
  return h;
}

int Crossings(const AudioClip& c, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0) ? 1 : 0;
  return n;
}

SfxPreset Sine(float hz) {
  SfxPreset p;
  p.wave = SfxWave::Sine;
  p.frequency = hz;
  p.hold = 0.5f;
  p.decay = 0.f;
  p.volume = 1.f;
  return p;
}

// Content is rendered at every start: the bytes must not depend on the run.
// When an intended change to the synthesizer moves them, the new hash is
// printed: one line to update.
TEST(SfxSynth, RendersTheSameBytesEveryTime) {
  SfxPreset p;
  p.wave = SfxWave::Noise;
  p.frequency = 900;
  p.slide = -1.5f;
  p.notes = {0.f, std::nullopt, 5.f};
  p.noteSeconds = 0.05f;
  p.lowPass = 3000;
  p.seed = 7;
  const AudioClip a = SfxSynth::Render(p, "n");
  const AudioClip b = SfxSynth::Render(p, "n");
  EXPECT_EQ(a.samples, b.samples);
  p.wave = SfxWave::Square;
  p.duty = 0.25f;
  p.punch = 0.5f;
  const AudioClip c = SfxSynth::Render(p, "s");
  const uint64_t hash = Fnv1a(a.samples) ^ (Fnv1a(c.samples) * 31);
  constexpr uint64_t STORED = 0xd22eaf85db654e91ull;
  if (hash != STORED) std::printf("synth hash now: 0x%016llxull\n", static_cast<unsigned long long>(hash));
  EXPECT_EQ(hash, STORED);
  p.seed = 8;
  p.wave = SfxWave::Noise;
  EXPECT_NE(SfxSynth::Render(p, "n").samples, a.samples);  // the seed is what varies noise
}

TEST(SfxSynth, PitchFollowsFrequencySlidesAndNotes) {
  const int rate = SfxSynth::SAMPLE_RATE;
  const AudioClip flat = SfxSynth::Render(Sine(440), "a");
  EXPECT_NEAR(Crossings(flat, 0, static_cast<size_t>(rate / 2)), 440, 2);  // two per period over 0.5 s

  SfxPreset up = Sine(440);
  up.slide = 1.f;  // an octave a second
  const AudioClip sliding = SfxSynth::Render(up, "up");
  const size_t q = static_cast<size_t>(rate / 10);
  EXPECT_GT(Crossings(sliding, 4 * q, 5 * q), Crossings(sliding, 0, q) * 1.2);

  SfxPreset tune = Sine(440);
  tune.hold = 0.1f;
  tune.notes = {0.f, 12.f};
  tune.noteSeconds = 0.1f;
  const AudioClip t = SfxSynth::Render(tune, "t");
  EXPECT_NEAR(Crossings(t, q, 2 * q), 2 * Crossings(t, 0, q), 3);
}

TEST(SfxSynth, LengthComesFromTheEnvelopeOrTheNotes) {
  SfxPreset p;
  p.attack = 0.1f;
  p.hold = 0.2f;
  p.decay = 0.3f;
  EXPECT_NEAR(SfxSynth::Render(p, "e").Seconds(), 0.6f, 1e-3);
  p.notes = {0.f, 2.f, 4.f};
  p.noteSeconds = 0.25f;
  EXPECT_NEAR(SfxSynth::Duration(p), 0.5f + 0.6f, 1e-3);  // the last note rings out
  p.loop = true;
  const AudioClip loop = SfxSynth::Render(p, "l");
  EXPECT_NEAR(loop.Seconds(), 0.75f, 1e-3);  // a loop keeps time
  EXPECT_TRUE(loop.loop);

  // The envelope shapes the level: silent at the very start, loudest in the hold.
  const AudioClip e = SfxSynth::Render(Sine(300), "s");
  EXPECT_EQ(e.samples.front(), 0);
  int16_t peak = 0;
  for (int16_t s : e.samples) peak = std::max<int16_t>(peak, s);
  EXPECT_GT(peak, 30000);
}

}  // namespace
}  // namespace ml
