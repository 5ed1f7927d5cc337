#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace ml {

// Plays through OpenAL: OpenAL Soft on the desktop, Emscripten's OpenAL
// (on WebAudio) in the browser. One AL source per voice, one buffer per
// clip; sources sit on the listener, as a game's effects do.
class OpenAlBackend : public AudioBackend {
 public:
  OpenAlBackend() = default;
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  bool Open(int voiceCount) override;
  void AddClip(ClipId id, const AudioClip& clip) override;
  void Play(int voice, ClipId clip, const VoiceStart& start) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  bool IsPlaying(int voice) const override;
  void SetMasterGain(float gain) override;
  void SetListenerPosition(Vec3 position) override;

  // Sources started since opening (the browser test reads it).
  uint64_t StartedSources() const { return started_; }

 private:
  void Close();

  // ALCdevice and ALCcontext, kept opaque so AL's headers stay in the .cpp.
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::vector<uint32_t> sources_;
  std::vector<uint32_t> buffers_;  // by clip id, 0 = none
  uint64_t started_ = 0;
};

}  // namespace ml
