#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/WavFile.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml {
namespace {

// A clip of `seconds` at a steady level, so what the mixer heard is easy to read.
AudioClip Tone(const std::string& name, float seconds, int16_t level = 8000) {
  AudioClip c;
  c.name = name;
  c.sampleRate = HeadlessMixer::MIX_RATE;
  c.samples.assign(static_cast<size_t>(seconds * c.sampleRate), level);
  return c;
}

class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() {
    audio_.Open();
    mixer_ = dynamic_cast<HeadlessMixer*>(&audio_.Backend());
    mixer_->SetCapture(true);
    mixer_->SetRecording(true);
  }
  // The mix of the next `seconds`, from where it stands.
  std::vector<int16_t> Listen(float seconds) {
    const size_t from = mixer_->Captured().size();
    audio_.Update(seconds);
    return {mixer_->Captured().begin() + static_cast<long>(from), mixer_->Captured().end()};
  }
  static double Level(const std::vector<int16_t>& s) { return Rms(s, 0, s.size()); }

  HeadlessPlatform platform_;
  AudioSystem audio_;
  HeadlessMixer* mixer_ = nullptr;
};

TEST_F(AudioSystemTest, OneShotsMixWithVolumeAndEndWhileLoopsGoOn) {
  const ClipId shot = audio_.AddClip(Tone("shot", 0.1f));
  const ClipId loop = audio_.AddClip(Tone("loop", 0.1f));
  EXPECT_EQ(audio_.FindClip("loop"), loop);
  EXPECT_EQ(audio_.FindClip("nothing"), NO_CLIP);
  EXPECT_FALSE(audio_.Play(NO_CLIP).IsPlaying());

  AudioSource a = audio_.Play(shot, 0.5f);
  AudioSource b = audio_.PlayLoop(loop);
  const auto first = Listen(0.05f);
  EXPECT_NEAR(first[10], 12000, 2);  // 0.5 × 8000 + 8000
  EXPECT_TRUE(a.IsPlaying());
  Listen(0.1f);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_NEAR(Level(Listen(0.3f)), 8000 / 32768.0, 1e-3);  // the loop alone, without a gap
  b.Stop();
  EXPECT_EQ(Level(Listen(0.05f)), 0.0);
}

TEST_F(AudioSystemTest, PitchChangesHowLongAClipPlays) {
  const ClipId clip = audio_.AddClip(Tone("c", 0.2f));
  struct Case {
    float pitch, stillAt, endedBy;
  };
  for (const Case& c : {Case{1.f, 0.19f, 0.21f}, Case{2.f, 0.09f, 0.11f}, Case{0.5f, 0.39f, 0.41f}}) {
    AudioSource s = audio_.Play(clip, 1.f, c.pitch);
    audio_.Update(c.stillAt);
    EXPECT_TRUE(s.IsPlaying()) << c.pitch;
    audio_.Update(c.endedBy - c.stillAt);
    EXPECT_FALSE(s.IsPlaying()) << c.pitch;
  }
}

TEST_F(AudioSystemTest, AFullSetStealsTheOldestOneShotAndSparesLoops) {
  const ClipId clip = audio_.AddClip(Tone("long", 5.f));
  AudioSource music = audio_.PlayLoop(clip);
  std::vector<AudioSource> shots;
  for (int i = 1; i < AudioSystem::MAX_VOICES; ++i) shots.push_back(audio_.Play(clip));
  EXPECT_EQ(audio_.BusyVoices(), AudioSystem::MAX_VOICES);

  AudioSource newest = audio_.Play(clip);
  EXPECT_TRUE(newest.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(shots[0].IsPlaying());  // the oldest one-shot gave its voice
  EXPECT_EQ(newest.Voice(), shots[0].Voice());
  // The stolen handle is quiet: it no longer reaches the voice's new sound.
  shots[0].Stop();
  shots[0].SetVolume(0.f);
  EXPECT_TRUE(newest.IsPlaying());
  for (int i = 1; i < AudioSystem::MAX_VOICES - 1; ++i) EXPECT_TRUE(shots[static_cast<size_t>(i)].IsPlaying());

  // Only loops left: the oldest loop goes.
  audio_.StopAll();
  std::vector<AudioSource> loops;
  for (int i = 0; i < AudioSystem::MAX_VOICES; ++i) loops.push_back(audio_.PlayLoop(clip));
  audio_.PlayLoop(clip);
  EXPECT_FALSE(loops[0].IsPlaying());
  EXPECT_TRUE(loops[1].IsPlaying());
}

TEST_F(AudioSystemTest, MuteSilencesPlayingAndNewSoundsAndUnmuteBringsTheLoopBack) {
  const ClipId clip = audio_.AddClip(Tone("c", 0.5f));
  audio_.PlayLoop(clip);
  EXPECT_GT(Level(Listen(0.05f)), 0.1);
  audio_.SetMuted(true);
  audio_.Play(clip);
  EXPECT_EQ(Level(Listen(0.2f)), 0.0);
  EXPECT_FALSE(mixer_->Records().back().audible);
  audio_.SetMuted(false);
  EXPECT_GT(Level(Listen(0.05f)), 0.1);
  // The listener's gain scales everything the same way.
  audio_.StopAll();
  audio_.SetListener({{}, 0.5f});
  audio_.Play(clip);
  EXPECT_NEAR(Listen(0.01f)[100], 4000, 1);
}

TEST_F(AudioSystemTest, FramesOfAnyLengthMixExactlyTheirShareOfSamples) {
  for (int i = 0; i < 60; ++i) audio_.Update(1.f / 60.f);
  for (int i = 0; i < 30; ++i) audio_.Update(1.f / 30.f);
  EXPECT_NEAR(static_cast<double>(mixer_->MixedSamples()), 2.0 * HeadlessMixer::MIX_RATE, 1.0);
}

// A device that cannot open: one warning, then silent play on the mixer.
class NoDevice : public HeadlessMixer {
 public:
  bool Open(int) override { return false; }
};

TEST(AudioSystemDevice, NoDeviceWarnsOnceAndPlaysSilent) {
  HeadlessPlatform platform;
  AudioSystem audio(std::make_unique<NoDevice>());
  const ClipId clip = audio.AddClip(Tone("c", 0.2f));
  audio.Open();
  audio.Open();
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_TRUE(audio.Play(clip).IsPlaying());  // the game goes on as if it were heard
  int warnings = 0;
  for (const auto& line : platform.LogLines()) warnings += line.level == LogLevel::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

TEST(AudioSystemDevice, ASwappedBackendTakesTheClipsAlong) {
  HeadlessPlatform platform;
  AudioSystem audio;
  const ClipId clip = audio.AddClip(Tone("c", 0.2f));
  audio.Open();
  auto next = std::make_unique<HeadlessMixer>();
  HeadlessMixer* mixer = next.get();
  audio.SetBackend(std::move(next));
  mixer->SetCapture(true);
  audio.Play(clip);
  audio.Update(0.01f);
  EXPECT_EQ(mixer->Captured()[10], 8000);
  EXPECT_EQ(AudioSystem::CurrentOrNull(), &audio);
}

// The browser opens its device after the first frames, when the home music
// already plays on the default mixer.
TEST(AudioSystemDevice, ALoopGoesOnOnASwappedBackendAndAOneShotEnds) {
  HeadlessPlatform platform;
  AudioSystem audio;
  const ClipId music = audio.AddClip(Tone("music", 0.5f, 1000));
  const ClipId pop = audio.AddClip(Tone("pop", 0.5f, 8000));
  AudioSource loop = audio.PlayLoop(music);
  loop.SetVolume(0.5f);
  AudioSource once = audio.Play(pop);
  audio.Update(0.1f);

  auto next = std::make_unique<HeadlessMixer>();
  HeadlessMixer* mixer = next.get();
  audio.SetBackend(std::move(next));
  mixer->SetCapture(true);
  audio.Update(0.01f);
  EXPECT_TRUE(loop.IsPlaying());
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_EQ(audio.BusyVoices(), 1);
  EXPECT_EQ(mixer->Captured()[10], 500);  // the loop alone, at the volume it was given

  loop.Stop();
  EXPECT_EQ(audio.BusyVoices(), 0);
}

}  // namespace
}  // namespace ml
