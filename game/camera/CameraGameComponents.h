#pragma once

namespace ml {

// Makes the game's camera behaviours loadable from content:
// "CameraRigController", "CameraMovableArea", "AutoQualityCamera".
// Safe to call again.
void RegisterCameraGameComponents();

}  // namespace ml
