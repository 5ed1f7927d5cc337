/*
 * Passes each call to the audio system with the handle's voice and generation. A default-made
 * handle has no system, so it does nothing and reads as not playing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace ml {

bool AudioSource::IsPlaying() const { return system_ && system_->IsPlaying(voice_, generation_); }
void AudioSource::Stop() {
  if (system_) system_->Stop(voice_, generation_);
}
void AudioSource::SetVolume(float volume) {
  if (system_) system_->SetVolume(voice_, generation_, volume);
}
void AudioSource::SetPitch(float pitch) {
  if (system_) system_->SetPitch(voice_, generation_, pitch);
}

}  // namespace ml
