#pragma once
#include <filesystem>
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace ml {

// A running engine with every engine system installed in its frame phase:
// what the apps, the simulator, the tests and the benchmarks start from.
// Without a platform given it runs on the headless backend.
class Runtime {
 public:
  // Input-phase order of the platform's frame input: first, so everything
  // after reads this frame's pointer. Bots push their events just before.
  static constexpr int PLATFORM_INPUT_ORDER = -1000;

  Runtime();
  explicit Runtime(std::unique_ptr<Platform> platform);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Platform& GetPlatform() { return *platform_; }
  // The headless backend, or null when running on another one.
  HeadlessPlatform* Headless() { return dynamic_cast<HeadlessPlatform*>(platform_.get()); }
  Engine& GetEngine() { return engine_; }
  World& GetWorld() { return engine_.GetWorld(); }
  Assets& GetAssets() { return assets_; }
  TweenManager& Tweens() { return tweens_; }
  PhysicsWorld& Physics() { return physics_; }
  AnimationSystem& Animation() { return animation_; }
  UiSystem& Ui() { return ui_; }
  AudioSystem& Audio() { return audio_; }

  // Registers every scene file of the assets with the world.
  void RegisterSceneFiles();

  void RunFrames(int n, float frameSeconds = 1.f / 60.f) { engine_.RunFrames(n, frameSeconds); }
  void Frame(float seconds) { engine_.Frame(seconds); }

 private:
  void Install();

  // Declaration order is construction order: the platform first, then the
  // engine, then content and systems (destroyed in reverse, after the
  // world's objects are gone).
  std::unique_ptr<Platform> platform_;
  Engine engine_;
  Assets assets_;
  TweenManager tweens_;
  PhysicsWorld physics_;
  AnimationSystem animation_;
  UiSystem ui_;
  AudioSystem audio_;
};

}  // namespace ml
