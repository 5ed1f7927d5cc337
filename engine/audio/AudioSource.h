#pragma once
#include <cstdint>

namespace ml {

class AudioSystem;

// A sound that was started: one voice of the audio system, for as long as
// that voice still plays it. Once the sound ends or its voice is stolen, the
// handle goes quiet: it reads as not playing and its setters do nothing.
class AudioSource {
 public:
  AudioSource() = default;
  AudioSource(AudioSystem* system, int voice, uint32_t generation)
      : system_(system), voice_(voice), generation_(generation) {}

  bool IsPlaying() const;
  void Stop();
  void SetVolume(float volume);
  void SetPitch(float pitch);
  int Voice() const { return voice_; }

 private:
  AudioSystem* system_ = nullptr;
  int voice_ = -1;
  uint32_t generation_ = 0;
};

}  // namespace ml
