#pragma once

namespace ml {

// Makes the camera-rig components loadable from content: "VirtualCamera",
// "CameraBrain", "ImpulseSource", "ImpulseListener". Safe to call again.
void RegisterCameraComponents();

}  // namespace ml
