/*
 * Resolves a sound name to a clip on the current audio system and starts it, or hands back a
 * default AudioSource when there is no audio system.
 */
#include "game/core/GameSounds.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "game/core/BehaviourExtensions.h"

namespace ml {

AudioSource GameSounds::Play(std::string_view name, float volume, float pitch) {
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  return audio ? audio->Play(audio->FindClip(name), volume, pitch) : AudioSource{};
}

AudioSource GameSounds::PlayLoop(std::string_view name, float volume) {
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  return audio ? audio->PlayLoop(audio->FindClip(name), volume) : AudioSource{};
}

void GameSounds::PlayAfter(Behaviour& host, float seconds, std::string_view name) {
  // The lambda owns a copy of the name, since the viewed characters may be gone when the delay
  // ends.
  BehaviourExtensions::ExecWithDelay(host, seconds, [clip = std::string(name)] { Play(clip); });
}

}  // namespace ml
