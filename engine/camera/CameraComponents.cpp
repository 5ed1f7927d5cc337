/*
 * Registers the four camera component types with the component registry, each under a string equal
 * to its class name, by which the registry can tell them apart.
 */
#include "engine/camera/CameraComponents.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/ComponentRegistry.h"

namespace ml {

void RegisterCameraComponents() {
  RegisterComponent<VirtualCamera>("VirtualCamera");
  RegisterComponent<CameraBrain>("CameraBrain");
  RegisterComponent<ImpulseSource>("ImpulseSource");
  RegisterComponent<ImpulseListener>("ImpulseListener");
}

}  // namespace ml
