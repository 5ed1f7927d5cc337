#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"

namespace ml {

class Engine;

struct AudioListener {
  Vec3 position{};
  float gain = 1.f;
};

// The sound of the game: its clips, its voices and the mute. Starts a clip
// on a free voice, or steals the voice that has played longest when all are
// busy (a one-shot before a loop, so music outlasts a burst of effects).
// One is current at a time, like the engine.
class AudioSystem {
 public:
  static constexpr int MAX_VOICES = 24;

  // Without a backend it plays on the headless mixer.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* CurrentOrNull();

  // Opens the backend. A backend that cannot open is replaced by a silent
  // headless mixer, with one warning through the platform's log.
  void Open();
  bool HasDevice() const { return hasDevice_; }
  // Swaps the backend (an app's device for the default mixer): the clips
  // move over, the new one opens as Open does, and the loops playing go on
  // there from their start (their handles kept); one-shots stop.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Updates the backend once a frame, after rendering.
  void Install(Engine& engine);
  void Update(float realSeconds);

  ClipId AddClip(AudioClip clip);
  // NO_CLIP when no clip has that name.
  ClipId FindClip(std::string_view name) const;
  const AudioClip* Clip(ClipId id) const;
  int ClipCount() const { return static_cast<int>(clips_.size()); }

  // A quiet handle when the clip is unknown.
  AudioSource Play(ClipId clip, float volume = 1.f, float pitch = 1.f);
  AudioSource PlayLoop(ClipId clip, float volume = 1.f, float pitch = 1.f);
  void StopAll();

  // Muting silences every voice at once, those already playing included;
  // the voices go on, so a loop is heard again when unmuted.
  void SetMuted(bool muted);
  bool IsMuted() const { return muted_; }
  // An app sent to the background is not heard either; its sounds wait.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  const AudioListener& Listener() const { return listener_; }
  void SetListener(const AudioListener& listener);

  AudioBackend& Backend() { return *backend_; }
  int BusyVoices() const;

  // For AudioSource.
  bool IsPlaying(int voice, uint32_t generation) const;
  void Stop(int voice, uint32_t generation);
  void SetVolume(int voice, uint32_t generation, float volume);
  void SetPitch(int voice, uint32_t generation, float pitch);

 private:
  struct Voice {
    uint32_t generation = 0;
    uint64_t startedAt = 0;  // play counter: the smallest is the oldest
    bool busy = false;
    ClipId clip = NO_CLIP;
    VoiceStart start;  // with the volume and pitch set since
  };

  AudioSource Start(ClipId clip, const VoiceStart& start);
  int PickVoice();
  bool Owns(int voice, uint32_t generation) const;
  void ApplyMasterGain();

  std::unique_ptr<AudioBackend> backend_;
  std::deque<AudioClip> clips_;  // stable: backends keep references
  std::map<std::string, ClipId, std::less<>> byName_;
  Voice voices_[MAX_VOICES];
  uint64_t plays_ = 0;
  AudioListener listener_;
  bool muted_ = false;
  bool paused_ = false;
  bool opened_ = false;
  bool hasDevice_ = false;
  Engine* engine_ = nullptr;
  uint32_t systemId_ = 0;
  AudioSystem* previous_ = nullptr;
};

}  // namespace ml
