#include "game/stage/LookToMainCamera.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"

namespace ml {
namespace {

Transform* MainCameraTransform() {
  Camera* main = Camera::Main();
  return main ? &main->GetTransform() : nullptr;
}

}  // namespace

void LookToMainCamera::Fields(FieldVisitor& f) { f("_mainCamTransform", _mainCamTransform); }

void LookToMainCamera::Awake() { _mainCamTransform = MainCameraTransform(); }

void LookToMainCamera::LateUpdate() {
  // A prop created before the camera (or outliving it) finds the next one.
  if (!_mainCamTransform) _mainCamTransform = MainCameraTransform();
  if (Transform* cam = _mainCamTransform.Get()) GetTransform().SetRotation(cam->Rotation());
}

}  // namespace ml
