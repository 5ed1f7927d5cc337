/*
 * Decides which of a fixed set of voices plays each clip and drives the backend that makes the
 * sound. A clip's id is its index, and clips reach the backend once it is open. Play and PlayLoop
 * go through Start, which opens the backend if needed, picks a voice and returns a handle with
 * that voice's generation. Later calls through the handle must pass Owns before they touch the
 * voice. Mute, pause and listener gain meet in one master gain.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"

namespace ml {

namespace {
AudioSystem* current = nullptr;
}

// A null backend becomes the headless mixer, so backend_ can be used unchecked. The system that
// was current is remembered for the destructor to put back.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<HeadlessMixer>()), previous_(current) {
  current = this;
}

AudioSystem::~AudioSystem() {
  // The engine's callback holds this object, so it has to be removed. engine_ is only followed
  // while it is still the current engine, as the pointer alone does not tell whether that engine
  // still exists.
  if (engine_ && Engine::CurrentOrNull() == engine_) engine_->RemoveSystem(systemId_);
  StopAll();
  if (current == this) current = previous_;
}

AudioSystem* AudioSystem::CurrentOrNull() { return current; }

void AudioSystem::Open() {
  if (opened_) return;
  // Set before the outcome is known, so a device that failed is not tried again on every Start;
  // SetBackend clears it for a new backend.
  opened_ = true;
  hasDevice_ = backend_->Open(MAX_VOICES);
  if (!hasDevice_) {
    if (Platform* p = Platform::CurrentOrNull())
      p->Log(LogLevel::Warning, "audio: no sound device could be opened; the game plays silent");
    backend_ = std::make_unique<HeadlessMixer>();
    backend_->Open(MAX_VOICES);
  }
  // Clips added before opening were only stored; they are handed over here under the same ids.
  for (size_t i = 0; i < clips_.size(); ++i) backend_->AddClip(static_cast<ClipId>(i), clips_[i]);
  backend_->SetListenerPosition(listener_.position);
  ApplyMasterGain();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  for (int v = 0; v < MAX_VOICES; ++v) {
    Voice& voice = voices_[v];
    if (voice.busy) backend_->Stop(v);
    // Only loops stay busy. Their generation and start values are left alone, so old handles still
    // match and the restart below uses the latest volume and pitch.
    voice.busy = voice.busy && voice.start.loop;
  }
  backend_ = std::move(backend);
  opened_ = false;
  hasDevice_ = false;
  Open();
  // Loops start again on the new device (the music, where the device opens
  // after the first frames), their handles still theirs; one-shots ended.
  for (int v = 0; v < MAX_VOICES; ++v)
    if (voices_[v].busy) backend_->Play(v, voices_[v].clip, voices_[v].start);
}

void AudioSystem::Install(Engine& engine) {
  Open();
  if (engine_ && Engine::CurrentOrNull() == engine_) engine_->RemoveSystem(systemId_);
  engine_ = &engine;
  // After rendering: the mix of a frame holds every sound that frame started.
  systemId_ = engine.AddSystem(
      FramePhase::Render, [this] { Update(Time::UnscaledDeltaTime()); }, 1000);
}

void AudioSystem::Update(float realSeconds) {
  backend_->Update(realSeconds);
  for (int v = 0; v < MAX_VOICES; ++v)
    if (voices_[v].busy && !backend_->IsPlaying(v)) voices_[v].busy = false;
}

ClipId AudioSystem::AddClip(AudioClip clip) {
  const ClipId id = static_cast<ClipId>(clips_.size());
  clips_.push_back(std::move(clip));
  const AudioClip& added = clips_.back();
  // A later clip of the same name takes over the lookup; the earlier one is still reachable by its
  // id.
  if (!added.name.empty()) byName_[added.name] = id;
  if (opened_) backend_->AddClip(id, added);
  return id;
}

ClipId AudioSystem::FindClip(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? NO_CLIP : it->second;
}

const AudioClip* AudioSystem::Clip(ClipId id) const {
  return id >= 0 && static_cast<size_t>(id) < clips_.size() ? &clips_[static_cast<size_t>(id)] : nullptr;
}

AudioSource AudioSystem::Play(ClipId clip, float volume, float pitch) { return Start(clip, {volume, pitch, false}); }

AudioSource AudioSystem::PlayLoop(ClipId clip, float volume, float pitch) { return Start(clip, {volume, pitch, true}); }

AudioSource AudioSystem::Start(ClipId clip, const VoiceStart& start) {
  if (!Clip(clip)) return {};
  Open();
  const int v = PickVoice();
  Voice& voice = voices_[v];
  if (voice.busy) backend_->Stop(v);
  // Makes handles to the voice's earlier sound stale: one made at generation 7 fails Owns once the
  // voice is at 8.
  ++voice.generation;
  voice.startedAt = ++plays_;
  voice.busy = true;
  voice.clip = clip;
  // The pitch floor keeps a voice moving through its clip; at pitch 0 a one-shot would never reach
  // its end.
  voice.start = {std::max(0.f, start.volume), std::max(0.01f, start.pitch), start.loop};
  backend_->Play(v, clip, voice.start);
  return AudioSource(this, v, voice.generation);
}

// A free voice if there is one; otherwise the one-shot started longest ago,
// or the oldest loop when every voice loops.
int AudioSystem::PickVoice() {
  int oldest = 0;
  for (int v = 0; v < MAX_VOICES; ++v) {
    // Ended sounds are freed here too, so a voice that finished since the last Update is reused
    // before a live one is stolen.
    if (voices_[v].busy && !backend_->IsPlaying(v)) voices_[v].busy = false;
    if (!voices_[v].busy) return v;
    const Voice& a = voices_[v];
    const Voice& b = voices_[oldest];
    // If just one of the two loops, the one-shot is taken whatever its age; otherwise the smaller
    // startedAt is. With a loop started at 1 and one-shots at 5 and 3, the one-shot at 3 is
    // picked.
    if (a.start.loop != b.start.loop ? !a.start.loop : a.startedAt < b.startedAt) oldest = v;
  }
  return oldest;
}

void AudioSystem::StopAll() {
  for (int v = 0; v < MAX_VOICES; ++v) {
    if (voices_[v].busy) backend_->Stop(v);
    voices_[v].busy = false;
  }
}

int AudioSystem::BusyVoices() const {
  int n = 0;
  for (int v = 0; v < MAX_VOICES; ++v) n += voices_[v].busy && backend_->IsPlaying(v) ? 1 : 0;
  return n;
}

void AudioSystem::SetMuted(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  ApplyMasterGain();
}

void AudioSystem::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  ApplyMasterGain();
}

void AudioSystem::SetListener(const AudioListener& listener) {
  listener_ = listener;
  backend_->SetListenerPosition(listener.position);
  ApplyMasterGain();
}

void AudioSystem::ApplyMasterGain() {
  // Mute and pause are separate flags, so ending one does not lift the other. A negative listener
  // gain counts as 0.
  backend_->SetMasterGain(muted_ || paused_ ? 0.f : std::max(0.f, listener_.gain));
}

bool AudioSystem::Owns(int voice, uint32_t generation) const {
  return voice >= 0 && voice < MAX_VOICES && voices_[voice].busy && voices_[voice].generation == generation;
}

bool AudioSystem::IsPlaying(int voice, uint32_t generation) const {
  return Owns(voice, generation) && backend_->IsPlaying(voice);
}

void AudioSystem::Stop(int voice, uint32_t generation) {
  if (!Owns(voice, generation)) return;
  backend_->Stop(voice);
  voices_[voice].busy = false;
}

void AudioSystem::SetVolume(int voice, uint32_t generation, float volume) {
  if (!Owns(voice, generation)) return;
  // Stored as well as sent, so a loop restarted by SetBackend keeps it.
  voices_[voice].start.volume = std::max(0.f, volume);
  backend_->SetVolume(voice, voices_[voice].start.volume);
}

void AudioSystem::SetPitch(int voice, uint32_t generation, float pitch) {
  if (!Owns(voice, generation)) return;
  voices_[voice].start.pitch = std::max(0.01f, pitch);
  backend_->SetPitch(voice, voices_[voice].start.pitch);
}

}  // namespace ml
