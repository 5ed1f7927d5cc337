#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class CameraBrain;
class CameraMovableArea;
class ImpulseSource;
class Transform;
class VirtualCamera;

// Owns the production and creative camera sets and switches the shots of a
// level by gameplay event: player camera from the start (cut), end-game
// camera at the goal, victory camera shortly after the floor is cleared.
// Exactly one camera of the set in use is active; the brain blends to it.
class CameraRigController : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  static constexpr const char* TAG = "CameraManager";
  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr float GOAL_BLEND = 1.f;
  static constexpr float VICTORY_BLEND = 1.f;
  static constexpr float VICTORY_DELAY = 0.6f;

  // Makes `cam` (one of the set in use) the live shot with an ease-in-out
  // blend of `transitionDuration` seconds (0 cuts).
  void SetActiveCamera(VirtualCamera* cam, float transitionDuration);

  VirtualCamera* PlayerCam() const { return playerCam_.Get(); }
  VirtualCamera* EndGameCam() const { return endGameCam_.Get(); }
  VirtualCamera* VictoryCam() const { return victoryCam_.Get(); }
  ImpulseSource* GetImpulseSource() const { return impulseSource_.Get(); }
  // The spawned player's transform (null before PlayerSpawned).
  Transform* Player() const { return player_.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;

 private:
  void ReportMissingReferences() const;
  void ActivateSet(bool creative);
  void BindToPlayer();

  friend class CameraRigBuilder;  // wires the references, as content loading does

  Ref<CameraBrain> _brain;
  Ref<VirtualCamera> _playerCamProd;
  Ref<VirtualCamera> _endGameCamProd;
  Ref<VirtualCamera> _victoryCamProd;
  Ref<CameraMovableArea> _playerCamMovableAreaProd;
  Ref<VirtualCamera> _playerCamCreative;
  Ref<VirtualCamera> _endGameCamCreative;
  Ref<VirtualCamera> _victoryCamCreative;
  Ref<CameraMovableArea> _playerCamMovableAreaCreative;

  Ref<VirtualCamera> playerCam_;
  Ref<VirtualCamera> endGameCam_;
  Ref<VirtualCamera> victoryCam_;
  Ref<ImpulseSource> impulseSource_;
  Ref<Transform> player_;
};

}  // namespace ml
