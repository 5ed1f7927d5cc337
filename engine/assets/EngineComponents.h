#pragma once

namespace ml {

// Registers the engine's own component types that content can name:
// renderers, lights, cameras, animators, rigid bodies and colliders. Safe
// to call more than once. UI and camera-rig components are registered by
// their modules through RegisterComponent.
void RegisterEngineComponents();

}  // namespace ml
