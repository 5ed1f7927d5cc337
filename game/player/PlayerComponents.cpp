/*
 * Ties the player's behaviour types to the string names under which content refers to them.
 */
#include "game/player/PlayerComponents.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/player/CharacterEffectRenderer.h"
#include "game/player/GroundDetection.h"
#include "game/player/InputManager.h"
#include "game/player/LocalGravity.h"
#include "game/player/MoveNavigationJoystick.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHorizontalMovement.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerMoveLane.h"
#include "game/player/PlayerSounds.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/RagdollActivator.h"
#include "game/player/RandomIntBehaviour.h"
#include "game/player/SkinWearer.h"

namespace ml {

// Has to run before content that uses these names is loaded. Each string is the lookup key,
// separate from the C++ type, so renaming a class needs no change in content as long as its string
// stays the same.
void RegisterPlayerComponents() {
  RegisterComponent<InputManager>("InputManager");
  RegisterComponent<PlayerCore>("PlayerCore");
  RegisterComponent<PlayerSounds>("PlayerSounds");
  RegisterComponent<PlayerMoveLane>("PlayerMoveLane");
  RegisterComponent<GroundDetection>("GroundDetection");
  RegisterComponent<LocalGravity>("LocalGravity");
  RegisterComponent<PlayerHorizontalMovement>("PlayerHorizontalMovement");
  RegisterComponent<PlayerJoystickMovement>("PlayerJoystickMovement");
  RegisterComponent<MoveNavigationJoystick>("MoveNavigationJoystick");
  RegisterComponent<PlayerAnimation>("PlayerAnimation");
  RegisterComponent<CharacterEffectRenderer>("CharacterEffectRenderer");
  RegisterComponent<RagdollActivator>("RagdollActivator");
  RegisterComponent<PlayerSpawnPoint>("PlayerSpawnPoint");
  RegisterComponent<SkinWearer>("SkinWearer");
  // This one belongs to a state of the animator controller, not to a scene object, so it goes into
  // the registry for state machine behaviours.
  StateMachineBehaviourRegistry::Register<RandomIntBehaviour>("RandomIntBehaviour");
}

}  // namespace ml
