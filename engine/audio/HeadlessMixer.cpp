/*
 * Plays voices without a device by moving each one's position through its clip. Update turns real
 * time into whole output samples, and Advance moves the playing voices by that many through Run.
 * With capture on, the voices are also summed in a scratch buffer and appended as 16-bit samples.
 * Clips are held by pointer, so their owner must keep them alive and in place.
 */
#include "engine/audio/HeadlessMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace ml {

bool HeadlessMixer::Open(int voiceCount) {
  voices_.assign(static_cast<size_t>(std::max(voiceCount, 0)), Voice{});
  return true;
}

void HeadlessMixer::AddClip(ClipId id, const AudioClip& clip) {
  if (id < 0) return;
  // Ids are used as indexes; a gap is filled with null, which reads like an unknown clip.
  if (clips_.size() <= static_cast<size_t>(id)) clips_.resize(static_cast<size_t>(id) + 1, nullptr);
  clips_[static_cast<size_t>(id)] = &clip;
}

const AudioClip* HeadlessMixer::ClipOf(ClipId id) const {
  return id >= 0 && static_cast<size_t>(id) < clips_.size() ? clips_[static_cast<size_t>(id)] : nullptr;
}

void HeadlessMixer::Play(int voice, ClipId clip, const VoiceStart& start) {
  if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return;
  const AudioClip* c = ClipOf(clip);
  // An unknown or empty clip does not start playing, yet the request is still recorded below.
  voices_[static_cast<size_t>(voice)] = {clip, 0.0, start.volume, start.pitch, start.loop, c && !c->samples.empty()};
  if (recording_)
    records_.push_back({clip, c ? c->name : std::string(), Time::FrameCount(), mixed_, start.volume, start.pitch,
                        start.loop, masterGain_ > 0.f});
}

void HeadlessMixer::Stop(int voice) {
  if (voice >= 0 && static_cast<size_t>(voice) < voices_.size()) voices_[static_cast<size_t>(voice)].playing = false;
}

void HeadlessMixer::SetVolume(int voice, float volume) {
  if (voice >= 0 && static_cast<size_t>(voice) < voices_.size()) voices_[static_cast<size_t>(voice)].volume = volume;
}

void HeadlessMixer::SetPitch(int voice, float pitch) {
  if (voice >= 0 && static_cast<size_t>(voice) < voices_.size()) voices_[static_cast<size_t>(voice)].pitch = pitch;
}

bool HeadlessMixer::IsPlaying(int voice) const {
  return voice >= 0 && static_cast<size_t>(voice) < voices_.size() && voices_[static_cast<size_t>(voice)].playing;
}

void HeadlessMixer::Update(float realSeconds) {
  // Whole samples only; the remainder carries into the next frame, so the
  // mix keeps exact pace with the frames.
  pending_ += std::max(0.f, realSeconds) * MIX_RATE;
  // A frame of 0.0125 s is about 551.25 samples: 551 are mixed and 0.25 waits, so about every
  // fourth frame gets 552.
  const double whole = std::floor(pending_);
  pending_ -= whole;
  Advance(static_cast<uint64_t>(whole));
}

void HeadlessMixer::Advance(uint64_t count) {
  if (count == 0) return;
  float* mix = nullptr;
  if (capture_) {
    scratch_.assign(count, 0.f);
    mix = scratch_.data();
  }
  for (Voice& v : voices_)
    if (v.playing) Run(v, count, mix);
  if (mix) {
    for (uint64_t i = 0; i < count; ++i) {
      // The gain applies to the sum and the clamp comes last, so several loud voices flatten at
      // full scale instead of overflowing int16_t.
      const float s = std::clamp(mix[i] * masterGain_, -1.f, 1.f);
      captured_.push_back(static_cast<int16_t>(std::lround(s * 32767.f)));
    }
  }
  mixed_ += count;
}

void HeadlessMixer::Run(Voice& v, uint64_t count, float* mix) {
  const AudioClip* clip = ClipOf(v.clip);
  if (!clip || clip->samples.empty()) {
    v.playing = false;
    return;
  }
  const double length = static_cast<double>(clip->samples.size());
  // Clip samples per output sample: a 22050 Hz clip moves 0.5 at pitch 1 and 1.0 at pitch 2.
  const double step = std::max(0.f, v.pitch) * clip->sampleRate / static_cast<double>(MIX_RATE);
  // Without a buffer only the position matters, so the whole stretch is taken in one move. Master
  // gain plays no part, so muted voices still run on and end.
  if (!mix) {
    v.position += step * static_cast<double>(count);
    if (v.position < length) return;
    if (v.loop)
      v.position = std::fmod(v.position, length);
    else
      v.playing = false;
    return;
  }
  const int16_t* data = clip->samples.data();
  const size_t n = clip->samples.size();
  for (uint64_t i = 0; i < count; ++i) {
    if (v.position >= length) {
      if (!v.loop) {
        v.playing = false;
        return;
      }
      // Keeps the overshoot, so the loop stays in time: position 1000.5 in a clip of 1000 samples
      // goes on at 0.5.
      v.position = std::fmod(v.position, length);
    }
    const size_t at = static_cast<size_t>(v.position);
    const double frac = v.position - static_cast<double>(at);
    const float a = data[at] / 32768.f;
    // Blends towards the next sample; after the last one a loop blends into its first sample and a
    // one-shot into silence.
    const float b = (at + 1 < n ? data[at + 1] : (v.loop ? data[0] : 0)) / 32768.f;
    mix[i] += v.volume * static_cast<float>(a + (b - a) * frac);
    v.position += step;
  }
}

}  // namespace ml
