#include "game/core/flow/SoundSwitch.h"

#include "engine/audio/AudioSystem.h"
#include "game/config/SaveDataManager.h"

namespace ml {

void SoundSwitch::Apply() {
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  SaveDataManager* save = SaveDataManager::Instance();
  if (audio && save) audio->SetMuted(!save->Data().SoundsEnabled);
}

}  // namespace ml
