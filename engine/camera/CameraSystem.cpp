/*
 * Hooks one callback into the engine's loop that updates the camera brains.
 */
#include "engine/camera/CameraSystem.h"

#include "engine/camera/CameraBrain.h"

namespace ml {

Engine::SystemId CameraSystem::Install(Engine& engine) {
  return engine.AddSystem(
      PHASE, [] { CameraBrain::UpdateBrains(); }, ORDER);
}

}  // namespace ml
