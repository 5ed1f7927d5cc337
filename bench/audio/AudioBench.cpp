#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/SfxPresetFile.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#ifdef MONEYLANE_HAVE_OPENAL
#include "engine/audio/openal/OpenAlBackend.h"
#endif

namespace ml {
namespace {

constexpr float FRAME = 1.f / 60.f;

// The shipped sounds in an audio system on `backend`, every voice busy.
struct BusyAudio {
  HeadlessPlatform platform;
  Assets assets{MONEYLANE_SOURCE_DIR "/assets"};
  AudioSystem audio;
  explicit BusyAudio(std::unique_ptr<AudioBackend> backend = nullptr) : audio(std::move(backend)) {
    SfxPresetFile::LoadAll(assets, audio);
    audio.Open();
    audio.PlayLoop(audio.FindClip("music_loop"));
    for (int i = 1; i < AudioSystem::MAX_VOICES; ++i) audio.PlayLoop(audio.FindClip("slot_spin"));
  }
};

// One frame of the headless mixer mixing 24 voices into memory (tests,
// --audio-out): the most audio work a frame can hold.
void BM_MixFrameAllVoices(benchmark::State& state) {
  BusyAudio b;
  auto* mixer = dynamic_cast<HeadlessMixer*>(&b.audio.Backend());
  mixer->SetCapture(true);
  for (auto _ : state) {
    b.audio.Update(FRAME);
    if (mixer->Captured().size() > 60u * HeadlessMixer::MIX_RATE) {
      state.PauseTiming();
      mixer->ClearCaptured();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_MixFrameAllVoices);

// One frame of the silent headless mixer (simulator, tests without capture).
void BM_TrackFrameAllVoices(benchmark::State& state) {
  BusyAudio b;
  for (auto _ : state) b.audio.Update(FRAME);
}
BENCHMARK(BM_TrackFrameAllVoices);

// Starting a sound when every voice is busy (the steal path).
void BM_PlayStealingAVoice(benchmark::State& state) {
  BusyAudio b;
  const ClipId clip = b.audio.FindClip("pile_pick");
  for (auto _ : state) benchmark::DoNotOptimize(b.audio.Play(clip, 1.f, 1.2f));
}
BENCHMARK(BM_PlayStealingAVoice);

// Rendering every shipped preset: what start-up pays once.
void BM_RenderShippedPresets(benchmark::State& state) {
  HeadlessPlatform platform;
  Assets assets{MONEYLANE_SOURCE_DIR "/assets"};
  for (auto _ : state) {
    AudioSystem audio;
    benchmark::DoNotOptimize(SfxPresetFile::LoadAll(assets, audio));
  }
}
BENCHMARK(BM_RenderShippedPresets)->Unit(benchmark::kMillisecond);

#ifdef MONEYLANE_HAVE_OPENAL
// The game thread's share of a frame on OpenAL (its mixer has its own
// thread): the per-frame voice poll and a few sounds started.
void BM_OpenAlFrame(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  BusyAudio b(std::make_unique<OpenAlBackend>());
  if (!b.audio.HasDevice()) {
    state.SkipWithError("no OpenAL device");
    return;
  }
  const ClipId clip = b.audio.FindClip("pile_pick");
  for (auto _ : state) {
    b.audio.Play(clip);
    b.audio.Play(clip, 1.f, 1.5f);
    b.audio.Update(FRAME);
  }
}
BENCHMARK(BM_OpenAlFrame);
#endif

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
