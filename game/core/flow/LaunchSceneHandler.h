#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace ml {

class Engine;

// The launch scene's start-up: device settings, then cover the screen and
// load the main scene (or the first scene an executable asked for).
class LaunchSceneHandler : public Behaviour {
 public:
  // Runs once before the first scene: loads every configuration asset.
  // Returns false (after logging what is missing) when one cannot load.
  static bool InitBeforeSplashScreen();
  // Registers InitBeforeSplashScreen to run before the first scene, and the
  // device quality rating to run once the first scene has loaded.
  static void RegisterLaunchHook(Engine& engine);
  // False when the launch hook could not load the configuration; start-up
  // must stop then (the hook has logged what is missing).
  static bool SettingsLoaded() { return settingsLoaded_; }
  // The scene the launch goes on to; empty: the main scene.
  static void SetFirstScene(std::string scene) { firstScene_ = std::move(scene); }
  static const std::string& FirstScene() { return firstScene_; }

  void Start() override;
  void ProcessLaunchTask();

 private:
  static inline bool settingsLoaded_ = false;
  static inline std::string firstScene_;
};

}  // namespace ml
