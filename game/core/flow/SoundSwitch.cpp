/*
 * Copies the saved sound switch to the audio mute, leaving it alone when either side is absent;
 * pausing uses a separate audio state.
 */
#include "game/core/flow/SoundSwitch.h"

#include "engine/audio/AudioSystem.h"
#include "game/config/SaveDataManager.h"

namespace ml {

void SoundSwitch::Apply() {
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  SaveDataManager* save = SaveDataManager::Instance();
  if (audio && save) audio->SetMuted(!save->Data().SoundsEnabled);
}

void SoundSwitch::OnApplicationPause(bool paused) {
  if (AudioSystem* audio = AudioSystem::CurrentOrNull()) audio->SetPaused(paused);
}

}  // namespace ml
