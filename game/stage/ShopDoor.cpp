/*
 * Ties a trigger's event to a pair of door leaves and turns them with tweens. Awake reports unset
 * references, Start subscribes to the trigger, and each firing runs through Open to Swing, once
 * per leaf.
 */
#include "game/stage/ShopDoor.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameSounds.h"
#include "game/core/Logger.h"
#include "game/pickups/NotifiableTrigger.h"

namespace ml {

void ShopDoor::Fields(FieldVisitor& f) {
  f("_leftDoor", _leftDoor);
  f("_rightDoor", _rightDoor);
  f("_openTrigger", _openTrigger);
}

void ShopDoor::Awake() {
  const std::string where = " is not set on " + GetSceneObject().Name();
  if (!_leftDoor) Logger::Error("ShopDoor: _leftDoor" + where);
  if (!_rightDoor) Logger::Error("ShopDoor: _rightDoor" + where);
  if (!_openTrigger) Logger::Error("ShopDoor: _openTrigger" + where + ": the doors will never open");
}

void ShopDoor::Start() {
  NotifiableTrigger* trigger = _openTrigger.Get();
  if (!trigger) return;
  // The listener resolves a Ref at each firing instead of keeping a bare pointer, so a trigger
  // that outlives the door finds null and does nothing.
  Ref<ShopDoor> self(this);
  trigger->OnTriggered().AddListener([self](Collider&) {
    if (ShopDoor* door = self.Get()) door->Open();
  });
}

void ShopDoor::Open() {
  // The sound belongs to the first opening; the swings below run on every call.
  if (!open_) GameSounds::Play(GameSounds::SHOP_DOOR);
  open_ = true;
  Swing(_leftDoor.Get(), LEFT_OPEN_EULER);
  Swing(_rightDoor.Get(), RIGHT_OPEN_EULER);
}

// A repeated open restarts from wherever the leaf is, so two swings never
// fight over it.
void ShopDoor::Swing(Transform* leaf, Vec3 euler) {
  if (!leaf) return;
  Tweens::KillTweensOf(*leaf);
  TransformTweens::LocalRotate(*leaf, euler, OPEN_SECONDS, RotateMode::Fast).SetEase(Ease::InOutQuad);
}

}  // namespace ml
