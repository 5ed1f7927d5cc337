/*
 * Fills the component registry and the validator with what the game's content may refer to.
 * RegisterGameContent is the single entry point: it calls the engine's and each game area's
 * registration function, plus two local helpers for the core components and the configuration
 * records. A static flag makes the whole sequence run once per process, however many games are
 * started in it.
 */
#include "game/GameContent.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/ValidatorRules.h"
#include "engine/camera/CameraComponents.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/camera/CameraGameComponents.h"
#include "game/config/BiomeSetting.h"
#include "game/config/CharacterSetting.h"
#include "game/config/CountrySetting.h"
#include "game/config/GeneralSetting.h"
#include "game/config/IncrementalsSetting.h"
#include "game/config/LevelSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/config/SkinSetting.h"
#include "game/core/ObjectVanish.h"
#include "game/core/flow/FlowValidatorRules.h"
#include "game/core/flow/GameEventSounds.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LaunchSceneHandler.h"
#include "game/core/flow/SoundSwitch.h"
#include "game/debug/DebugComponents.h"
#include "game/pickups/PickupComponents.h"
#include "game/pickups/PickupValidatorRules.h"
#include "game/player/PlayerComponents.h"
#include "game/skins/SkinComponents.h"
#include "game/stage/ShopComponents.h"
#include "game/stage/StageComponents.h"
#include "game/stage/StageValidatorRules.h"
#include "game/ui/windows/GameUiComponents.h"

namespace ml {
namespace {

// Core components have no registration function of their own elsewhere in this list, so a new one
// is added here. The string is the name it is registered under, and changing it affects content
// that uses the old name.
void RegisterCoreComponents() {
  RegisterComponent<GameManager>("GameManager");
  RegisterComponent<LaunchSceneHandler>("LaunchSceneHandler");
  RegisterComponent<ObjectVanish>("ObjectVanish");
  RegisterComponent<SaveDataManager>("SaveDataManager");
  RegisterComponent<GameEventSounds>("GameEventSounds");
  RegisterComponent<SoundSwitch>("SoundSwitch");
}

void RegisterConfigRecords() {
  ValidatorRules::AddRecord<GeneralSetting>("GeneralSetting");
  // A creative variant is a second name for the same record type: LevelSetting and
  // LevelSettingCreative share one C++ type, so a field added to it concerns both. The general,
  // biome and country settings are registered under a single name.
  ValidatorRules::AddRecord<LevelSetting>("LevelSetting");
  ValidatorRules::AddRecord<LevelSetting>("LevelSettingCreative");
  ValidatorRules::AddRecord<BiomeSetting>("BiomeSetting");
  ValidatorRules::AddRecord<CharacterSetting>("CharacterSetting");
  ValidatorRules::AddRecord<CharacterSetting>("CharacterSettingCreative");
  ValidatorRules::AddRecord<CountrySetting>("CountrySetting");
  ValidatorRules::AddRecord<SkinSetting>("SkinSetting");
  ValidatorRules::AddRecord<SkinSetting>("SkinSettingCreative");
  ValidatorRules::AddRecord<IncrementalsSetting>("IncrementalsSetting");
  ValidatorRules::AddRecord<IncrementalsSetting>("IncrementalsSettingCreative");
}

}  // namespace

void RegisterGameContent() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made during registration returns at once instead of
  // repeating it.
  done = true;
  RegisterEngineComponents();
  RegisterCameraComponents();
  RegisterUiComponents();
  RegisterCoreComponents();
  RegisterCameraGameComponents();
  RegisterPickupComponents();
  RegisterPickupValidatorRules();
  RegisterStageComponents();
  RegisterShopComponents();
  RegisterPlayerComponents();
  RegisterGameUiComponents();
  RegisterSkinComponents();
  RegisterDebugComponents();
  RegisterStageValidatorRules();
  RegisterConfigRecords();
  RegisterFlowValidatorRules();
}

}  // namespace ml
