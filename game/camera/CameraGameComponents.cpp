/*
 * Registers the game's camera behaviours by name, as one step of the game's content registration;
 * a new camera behaviour needs its own line here.
 */
#include "game/camera/CameraGameComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/camera/AutoQualityCamera.h"
#include "game/camera/CameraMovableArea.h"
#include "game/camera/CameraRigController.h"
#include "game/camera/PassedPropFade.h"

namespace ml {

void RegisterCameraGameComponents() {
  RegisterComponent<CameraRigController>("CameraRigController");
  RegisterComponent<CameraMovableArea>("CameraMovableArea");
  RegisterComponent<AutoQualityCamera>("AutoQualityCamera");
  RegisterComponent<PassedPropFade>("PassedPropFade");
}

}  // namespace ml
