#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Prefab.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

// Where the player appears: creates the player (the creative template in
// creative mode) when the stage is loaded, beside this marker under the same
// parent and facing its way, then announces it.
class PlayerSpawnPoint : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  SceneObject* SpawnPlayer();
  // The player created last, or none.
  SceneObject* SpawnedPlayer() const { return spawned_; }

  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  Prefab _playerPrefab;
  Prefab _playerPrefabCreative;
  Ref<SceneObject> spawned_;
};

}  // namespace ml
