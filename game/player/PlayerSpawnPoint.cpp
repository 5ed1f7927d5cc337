/*
 * Creates the player once the stage has loaded and tells the rest of the game about it. The
 * StageLoaded event leads to SpawnPlayer, which picks a template, places the new object, remembers
 * it and only then triggers PlayerSpawned. Each call creates another player and leaves an earlier
 * one in place.
 */
#include "game/player/PlayerSpawnPoint.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/config/GameSetting.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"

namespace ml {

void PlayerSpawnPoint::Fields(FieldVisitor& f) {
  f("_playerPrefab", _playerPrefab);
  f("_playerPrefabCreative", _playerPrefabCreative);
}

void PlayerSpawnPoint::Awake() { InGameEvents::Subscribe(this); }

void PlayerSpawnPoint::OnDestroy() { InGameEvents::Dispose(this); }

void PlayerSpawnPoint::OnTriggerEvent(GameEventType eventType) {
  if (eventType == GameEventType::StageLoaded) SpawnPlayer();
}

SceneObject* PlayerSpawnPoint::SpawnPlayer() {
  const auto general = GameSetting::General();
  // Without a general setting the normal template is used.
  const bool creative = general && general->IsCreative();
  const Prefab& prefab = creative ? _playerPrefabCreative : _playerPrefab;
  const Transform& here = GetTransform();
  SceneObject* player = Instantiate(prefab, here.Position(), Quat::Identity(), here.Parent());
  if (!player) {
    // Nothing to announce: the camera rig and the level flow would bind to no player.
    Logger::Error("PlayerSpawnPoint \"" + GetSceneObject().Name() + "\": no player template for " +
                  (creative ? "_playerPrefabCreative" : "_playerPrefab"));
    return nullptr;
  }
  player->GetTransform().SetForward(here.Forward());
  // Facing and reference are set before the event, so a listener that asks SpawnedPlayer during it
  // gets the new, already turned player.
  spawned_ = player;
  InGameEvents::Trigger(GameEventType::PlayerSpawned);
  return player;
}

}  // namespace ml
