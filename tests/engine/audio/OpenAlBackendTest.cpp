#include <gtest/gtest.h>

#ifdef MONEYLANE_HAVE_OPENAL
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml {
namespace {

// Through OpenAL Soft's null device (ALSOFT_DRIVERS=null, set by the test
// run): the real AL path without sound hardware.
TEST(OpenAlBackend, PlaysStopsAndLoopsOnARealContext) {
  HeadlessPlatform platform;
  auto backend = std::make_unique<OpenAlBackend>();
  OpenAlBackend* al = backend.get();
  AudioSystem audio(std::move(backend));
  AudioClip clip;
  clip.name = "c";
  clip.samples.assign(44100, 1000);
  const ClipId id = audio.AddClip(clip);
  audio.Open();
  if (!audio.HasDevice()) GTEST_SKIP() << "OpenAL opened no device here";
  AudioSource once = audio.Play(id, 0.5f, 1.5f);
  AudioSource loop = audio.PlayLoop(id);
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_TRUE(loop.IsPlaying());
  EXPECT_EQ(al->StartedSources(), 2u);
  audio.SetMuted(true);
  EXPECT_TRUE(loop.IsPlaying());  // muted, not stopped
  once.Stop();
  EXPECT_FALSE(once.IsPlaying());
}

}  // namespace
}  // namespace ml
#endif
