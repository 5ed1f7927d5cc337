/*
 * Plays a sound for each kind of contact, chosen by the tag of the object touched. Piles go
 * through PickPile, which counts quick successive picks and raises the pitch with the count.
 * Losses to a catcher have no contact of their own, so LateUpdate finds them by comparing the
 * stack with its size in the frame before.
 */
#include "game/player/PlayerSounds.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/PortableMath.h"
#include "engine/physics/Collider.h"
#include "game/core/ContactTag.h"
#include "game/core/GameSounds.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/pickups/IInteractiveCharacter.h"
#include "game/player/PlayerCore.h"

namespace ml {

float PlayerSounds::SeriesPitch(int step) {
  // Twelve steps double the frequency: step 0 gives 1, step 6 about 1.41 and step 12 gives 2.
  // Later steps stay at 2.
  return PortableMath::Pow(2.f, static_cast<float>(std::clamp(step, 0, SERIES_MAX_STEPS)) / 12.f);
}

void PlayerSounds::Start() { core_ = GetComponent<PlayerCore>(); }

void PlayerSounds::OnTriggerEnter(Collider& collider) {
  SceneObject& other = collider.GetSceneObject();
  const std::optional<ContactTag> kind = ContactTagOf(other.Tag());
  // Unknown tags are silent, and so is everything after death. Without a core the sounds still
  // play.
  if (!kind || (core_ && core_->IsDead())) return;
  switch (*kind) {
    case ContactTag::PickableMoney: PickPile(); break;
    case ContactTag::ObstacleMoney: GameSounds::Play(GameSounds::MONEY_LOST); break;
    case ContactTag::SlotMachine: GameSounds::Play(GameSounds::SLOT_SPIN); break;
    case ContactTag::Lottery: GameSounds::Play(GameSounds::LOTTERY_SPIN); break;
    case ContactTag::InteractiveCharacter:
      // The character is searched for upward from the collider, which may sit on a child. If none
      // is found, nothing plays.
      if (const auto* c = other.GetComponentInParent<IInteractiveCharacter>())
        GameSounds::Play(c->CharacterType() == InteractiveCharacterType::Enemy ? GameSounds::ENEMY_MET
                                                                               : GameSounds::SUPPORTER_MET);
      break;
    // The goal and the shop have their own events.
    case ContactTag::GoalLine:
    case ContactTag::ShoppingItem:
    case ContactTag::MoneyCatcher: break;
  }
}

void PlayerSounds::PickPile() {
  const double now = Time::Now();
  // The gap counts from the latest pick, not from the start of the series: picks at 0, 0.5 and 1.0
  // s give steps 0, 1 and 2, and one at 2.0 s starts again at 0.
  seriesStep_ = now - lastPickAt_ <= SERIES_GAP_SECONDS ? seriesStep_ + 1 : 0;
  lastPickAt_ = now;
  GameSounds::Play(GameSounds::PILE_PICK, 1.f, SeriesPitch(seriesStep_));
}

// A catcher takes a pile now and then while the character stands in it:
// each pile it takes is heard.
void PlayerSounds::LateUpdate() {
  PlayerCore* core = core_.Get();
  CharacterStackPool* pool = core ? core->StackPool() : nullptr;
  const int stack = pool ? pool->CurrentStackCount() : 0;
  if (core && core->IsLosingStack() && stack < stackBefore_) GameSounds::Play(GameSounds::MONEY_LOST);
  // Stored on every frame, catcher or not, so that piles lost earlier are not mistaken for a
  // catcher's.
  stackBefore_ = stack;
}

}  // namespace ml
