#pragma once
#include "engine/loop/Engine.h"

namespace ml {

// Plugs the camera brains into the frame: after LateUpdate (where targets
// settle) and before UI layout, so world-space boards and the renderer see
// this frame's camera.
class CameraSystem {
 public:
  static constexpr FramePhase PHASE = FramePhase::UILayout;
  static constexpr int ORDER = -100;

  static Engine::SystemId Install(Engine& engine);
};

}  // namespace ml
