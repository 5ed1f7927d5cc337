/*
 * Moves a collider area along with a virtual camera from the level start event onwards. Awake
 * subscribes and switches the collider off, the event places the area and switches it on, and
 * Update then follows each frame.
 */
#include "game/camera/CameraMovableArea.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/core/InGameEvents.h"

namespace ml {

void CameraMovableArea::SetCamera(VirtualCamera* cam) { _targetCam = cam; }

void CameraMovableArea::Awake() {
  InGameEvents::Subscribe(this);
  if (Collider* c = _collider.Get()) c->SetEnabled(false);
}

void CameraMovableArea::OnDestroy() { InGameEvents::Dispose(this); }

void CameraMovableArea::OnTriggerEvent(GameEventType eventType) {
  if (eventType == GameEventType::LevelStart) BeginFollowing();
}

void CameraMovableArea::BeginFollowing() {
  // Takes the camera's full position once, which fixes the sideways x that Update later preserves.
  if (VirtualCamera* cam = _targetCam.Get()) GetTransform().SetPosition(cam->GetTransform().Position());
  _shouldFollowVcam = true;
  if (Collider* c = _collider.Get()) c->SetEnabled(true);
}

void CameraMovableArea::Update() {
  VirtualCamera* cam = _targetCam.Get();
  if (!cam || !_shouldFollowVcam) return;
  const Vec3 own = GetTransform().LocalPosition();
  const Vec3 target = cam->GetTransform().LocalPosition();
  // With own x 1.5 and the camera at (4, 9, 30), the area goes to (1.5, 9, 30).
  GetTransform().SetLocalPosition({own.x, target.y, target.z});
}

void CameraMovableArea::Fields(FieldVisitor& f) {
  f("_collider", _collider);
  f("_targetCam", _targetCam);
  f("_shouldFollowVcam", _shouldFollowVcam);
}

}  // namespace ml
