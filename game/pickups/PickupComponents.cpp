/*
 * Ties the pickup, machine and course-character behaviours to the string names by which content
 * refers to them. It lists the concrete machines and not their base GamblingMachine.
 */
#include "game/pickups/PickupComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/pickups/CoinController.h"
#include "game/pickups/Gem.h"
#include "game/pickups/InteractiveCharAnimation.h"
#include "game/pickups/InteractiveCharPatrol.h"
#include "game/pickups/LotteryMachine.h"
#include "game/pickups/NotifiableTrigger.h"
#include "game/pickups/ObstacleMoney.h"
#include "game/pickups/ObstaclePriceLabel.h"
#include "game/pickups/PickableMoney.h"
#include "game/pickups/PickableResource.h"
#include "game/pickups/Prisoner.h"
#include "game/pickups/SlotMachine.h"

namespace ml {

void RegisterPickupComponents() {
  // The strings are what content is matched by, so a renamed class should keep its old string, or
  // content that uses the name would no longer load it.
  RegisterComponent<CharacterStackPool>("CharacterStackPool");
  RegisterComponent<PickableResource>("PickableResource");
  RegisterComponent<PickableMoney>("PickableMoney");
  RegisterComponent<ObstacleMoney>("ObstacleMoney");
  RegisterComponent<ObstaclePriceLabel>("ObstaclePriceLabel");
  RegisterComponent<SlotMachine>("SlotMachine");
  // LotteryMachine adds no members to GamblingMachine; its separate type is what this name and the
  // validator's tag rule go by.
  RegisterComponent<LotteryMachine>("LotteryMachine");
  RegisterComponent<CoinController>("CoinController");
  RegisterComponent<Gem>("Gem");
  RegisterComponent<NotifiableTrigger>("NotifiableTrigger");
  RegisterComponent<Prisoner>("Prisoner");
  RegisterComponent<InteractiveCharPatrol>("InteractiveCharPatrol");
  RegisterComponent<InteractiveCharAnimation>("InteractiveCharAnimation");
}

}  // namespace ml
