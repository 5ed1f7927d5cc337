#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vec3.h"

namespace ml {

// A clip as the audio system numbers it: an index into its clip list.
using ClipId = int32_t;
inline constexpr ClipId NO_CLIP = -1;

struct VoiceStart {
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
};

// What a device does with sound: a fixed set of voices that each play one
// clip. The audio system decides which voice plays what; a backend only
// plays. Chosen at build time (OpenAL, or the headless mixer).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // False when no device can play: the system then stays silent.
  virtual bool Open(int voiceCount) = 0;
  // Called once per clip, before a voice plays it.
  virtual void AddClip(ClipId id, const AudioClip& clip) = 0;
  virtual void Play(int voice, ClipId clip, const VoiceStart& start) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Listener gain times the mute: every voice at once.
  virtual void SetMasterGain(float gain) = 0;
  virtual void SetListenerPosition(Vec3 position) = 0;
  // Once per frame, with the frame's real time.
  virtual void Update(float realSeconds) { (void)realSeconds; }
};

}  // namespace ml
