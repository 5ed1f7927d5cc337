#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Collider;
class VirtualCamera;

// An area that rides along with the player camera once the level starts:
// it keeps its own sideways offset and takes the camera's height and
// forward progress. Its collider stays off until then. The area and the
// camera share a parent, since local coordinates are mixed.
class CameraMovableArea : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  void SetCamera(VirtualCamera* cam);
  VirtualCamera* TargetCamera() const { return _targetCam.Get(); }
  bool ShouldFollowVcam() const { return _shouldFollowVcam; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;

 private:
  void BeginFollowing();

  friend class CameraRigBuilder;  // wires the references, as content loading does

  Ref<Collider> _collider;
  Ref<VirtualCamera> _targetCam;
  bool _shouldFollowVcam = false;
};

}  // namespace ml
