#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace ml {

// The backend without a device: keeps every voice's place in its clip as
// real time passes and, when capturing, mixes the voices into a buffer in
// memory (tests, `--audio-out`). Also what plays when no device opens.
class HeadlessMixer : public AudioBackend {
 public:
  static constexpr int MIX_RATE = 44100;

  // One clip start as the game asked for it.
  struct PlayRecord {
    ClipId clip = NO_CLIP;
    std::string name;
    uint64_t frame = 0;   // the engine's frame count at the start
    uint64_t sample = 0;  // the mix position at the start
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool audible = true;  // master gain above zero at the start
  };

  bool Open(int voiceCount) override;
  void AddClip(ClipId id, const AudioClip& clip) override;
  void Play(int voice, ClipId clip, const VoiceStart& start) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  bool IsPlaying(int voice) const override;
  void SetMasterGain(float gain) override { masterGain_ = gain; }
  void SetListenerPosition(Vec3) override {}
  void Update(float realSeconds) override;

  // Mixes `count` samples at once (the frame update calls it).
  void Advance(uint64_t count);

  // Keeps what is mixed from now on.
  void SetCapture(bool on) { capture_ = on; }
  const std::vector<int16_t>& Captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }
  // Keeps a record of each start from now on.
  void SetRecording(bool on) { recording_ = on; }
  const std::vector<PlayRecord>& Records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  uint64_t MixedSamples() const { return mixed_; }

 private:
  struct Voice {
    ClipId clip = NO_CLIP;
    double position = 0;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playing = false;
  };

  const AudioClip* ClipOf(ClipId id) const;
  // Moves the voice by `count` output samples, adding them to `mix` if given.
  void Run(Voice& voice, uint64_t count, float* mix);

  std::vector<Voice> voices_;
  std::vector<const AudioClip*> clips_;
  std::vector<float> scratch_;
  std::vector<int16_t> captured_;
  std::vector<PlayRecord> records_;
  double pending_ = 0;
  uint64_t mixed_ = 0;
  float masterGain_ = 1.f;
  bool capture_ = false;
  bool recording_ = false;
};

}  // namespace ml
