#pragma once
#include "engine/core/Behaviour.h"

namespace ml {

class Engine;

// The launch scene's start-up: device settings, then cover the screen and
// load the main scene.
class LaunchSceneHandler : public Behaviour {
 public:
  // Runs once before the first scene: loads every configuration asset.
  // Returns false (after logging what is missing) when one cannot load.
  static bool InitBeforeSplashScreen();
  // Registers InitBeforeSplashScreen with the engine.
  static void RegisterLaunchHook(Engine& engine);

  void Start() override;
  void ProcessLaunchTask();
};

}  // namespace ml
