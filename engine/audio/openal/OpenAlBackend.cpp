/*
 * Plays clips on a fixed set of OpenAL sources, indexed by voice, from buffers indexed by clip id.
 * Open has to succeed first: it makes the device, the context and the sources, after which AddClip
 * uploads samples and Play attaches them to a source. A voice outside the table is ignored, so the
 * voice calls do nothing before Open or after Close. The destructor and Open's failure paths share
 * Close for the teardown.
 */
#include "engine/audio/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/openal/SoundDriverQuiet.h"

namespace ml {

namespace {
ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }
}  // namespace

OpenAlBackend::~OpenAlBackend() { Close(); }

bool OpenAlBackend::Open(int voiceCount) {
  {
    // Lives only for this block, so driver messages are muted just while the device opens.
    SoundDriverQuiet quiet;
    device_ = alcOpenDevice(nullptr);
  }
  if (!device_) return false;
  context_ = alcCreateContext(Device(device_), nullptr);
  if (!context_ || !alcMakeContextCurrent(Context(context_))) {
    Close();
    return false;
  }
  // Clears any earlier error, so the check below sees only what generating the sources raised.
  alGetError();
  sources_.assign(static_cast<size_t>(voiceCount), 0);
  alGenSources(voiceCount, reinterpret_cast<ALuint*>(sources_.data()));
  if (alGetError() != AL_NO_ERROR) {
    // No sources were made, so the table is emptied to keep Close from stopping and deleting zero
    // names.
    sources_.clear();
    Close();
    return false;
  }
  for (uint32_t s : sources_) {
    // A relative position of zero keeps the source on the listener wherever SetListenerPosition
    // moves it.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
  }
  return true;
}

void OpenAlBackend::Close() {
  // The order matters: a buffer still attached to a source cannot be deleted, both need the
  // context, and the context must go before its device. The pointers and tables are reset at the
  // end, so a second Close does nothing.
  if (context_) {
    if (!sources_.empty()) {
      alSourceStopv(static_cast<ALsizei>(sources_.size()), reinterpret_cast<ALuint*>(sources_.data()));
      alDeleteSources(static_cast<ALsizei>(sources_.size()), reinterpret_cast<ALuint*>(sources_.data()));
    }
    for (uint32_t b : buffers_)
      if (b) alDeleteBuffers(1, reinterpret_cast<ALuint*>(&b));
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(context_));
  }
  if (device_) alcCloseDevice(Device(device_));
  sources_.clear();
  buffers_.clear();
  context_ = nullptr;
  device_ = nullptr;
}

void OpenAlBackend::AddClip(ClipId id, const AudioClip& clip) {
  if (!context_ || id < 0 || clip.samples.empty()) return;
  // Ids may arrive in any order; id 5 on an empty table makes six entries, and the gaps stay 0,
  // which Play skips.
  if (buffers_.size() <= static_cast<size_t>(id)) buffers_.resize(static_cast<size_t>(id) + 1, 0);
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * 2),
               clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return;
  }
  buffers_[static_cast<size_t>(id)] = buffer;
}

void OpenAlBackend::Play(int voice, ClipId clip, const VoiceStart& start) {
  if (voice < 0 || static_cast<size_t>(voice) >= sources_.size()) return;
  if (clip < 0 || static_cast<size_t>(clip) >= buffers_.size() || !buffers_[static_cast<size_t>(clip)]) return;
  const ALuint s = sources_[static_cast<size_t>(voice)];
  // OpenAL refuses a new buffer on a source that is playing or paused, so the voice is stopped
  // first, cutting off its previous sound.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<size_t>(clip)]));
  alSourcef(s, AL_GAIN, start.volume);
  alSourcef(s, AL_PITCH, start.pitch);
  alSourcei(s, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(s);
  ++started_;
}

void OpenAlBackend::Stop(int voice) {
  if (voice >= 0 && static_cast<size_t>(voice) < sources_.size()) alSourceStop(sources_[static_cast<size_t>(voice)]);
}

void OpenAlBackend::SetVolume(int voice, float volume) {
  if (voice >= 0 && static_cast<size_t>(voice) < sources_.size())
    alSourcef(sources_[static_cast<size_t>(voice)], AL_GAIN, volume);
}

void OpenAlBackend::SetPitch(int voice, float pitch) {
  if (voice >= 0 && static_cast<size_t>(voice) < sources_.size())
    alSourcef(sources_[static_cast<size_t>(voice)], AL_PITCH, pitch);
}

bool OpenAlBackend::IsPlaying(int voice) const {
  if (voice < 0 || static_cast<size_t>(voice) >= sources_.size()) return false;
  // Starts as stopped, so a query that writes nothing reads as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlBackend::SetMasterGain(float gain) {
  if (context_) alListenerf(AL_GAIN, gain);
}

void OpenAlBackend::SetListenerPosition(Vec3 position) {
  if (context_) alListener3f(AL_POSITION, position.x, position.y, position.z);
}

}  // namespace ml
