/*
 * Starts the game in a fixed order and undoes its process-wide settings at the end. The
 * constructor prepares the shared state and creates the runtime, then Boot works through the steps
 * and stops at the first failure by filling error_. That string doubles as the success flag, so
 * each path that gives up must set it. Shutdown tears down the runtime before resetting the
 * statics.
 */
#include "game/GameBoot.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/SfxPresetFile.h"
#include "engine/loop/Random.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "game/GameContent.h"
#include "game/config/CreativeOverride.h"
#include "game/config/GameSetting.h"
#include "game/core/SceneNames.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LaunchSceneHandler.h"
#include "game/stage/BiomeGenerator.h"

namespace ml {

GameBoot::GameBoot(std::unique_ptr<Platform> platform, GameBootOptions options) {
  // A run depends on nothing but its seed and its save folder.
  if (options.seed) Random::InitState(*options.seed);
  BiomeGenerator::ResetCurrentBiome();
  RegisterGameContent();
  runtime_ = std::make_unique<Runtime>(std::move(platform));
  Boot(options);
}

GameBoot::~GameBoot() { Shutdown(); }

void GameBoot::Boot(const GameBootOptions& options) {
  const auto step = [&options](std::string_view name) {
    if (options.onStep) options.onStep(name);
  };
  // The constructor has already built the runtime, so its step is reported straight away.
  step("runtime");
  runtime_->Ui().SetDrawListWanted(options.drawUi);
  // Tests for presence, not value: a multiplier of 0 is still applied. The old value is kept so
  // that Shutdown can restore it.
  if (options.particleBudget) {
    budgetBefore_ = ParticleSystem::BudgetMultiplier();
    ParticleSystem::SetBudgetMultiplier(*options.particleBudget);
  }
  if (options.creative) {
    std::string why;
    if (!ForceCreativeMode(runtime_->GetAssets(), &why)) {
      error_ = "cannot play creative: " + why;
      return;
    }
  }
  runtime_->RegisterSceneFiles();
  step("scene files");
  SfxPresetFile::LoadAll(runtime_->GetAssets(), runtime_->Audio());
  step("sounds");
  Engine& engine = runtime_->GetEngine();
  LaunchSceneHandler::RegisterLaunchHook(engine);
  // Before the configuration loads, the main scene's name comes from the
  // general setting read on the spot, creative override included.
  if (!RequireScene(SceneNames::LAUNCH) || !RequireScene(GameManager::MainSceneName())) return;
  if (!options.firstScene.empty() && !RequireScene(options.firstScene)) return;
  LaunchSceneHandler::SetFirstScene(options.firstScene);
  if (options.debugMode) {
    GameManager::IsRuntimeDebugEnabled = true;
    debugModeSet_ = true;
  }
  if (options.beforeLaunch) options.beforeLaunch(*runtime_);
  step("app systems");
  // The second test runs only if the launch scene booted, because loading the settings is part of
  // that launch.
  if (!engine.Boot(SceneNames::LAUNCH) || !LaunchSceneHandler::SettingsLoaded())
    error_ = "the configuration could not load from " + runtime_->GetAssets().PathOf("config").string();
  else
    step("launch scene");
}

// A scene named Foo that is absent yields an error naming scenes/Foo.json under the assets.
bool GameBoot::RequireScene(const std::string& scene) {
  if (runtime_->GetWorld().HasScene(scene)) return true;
  error_ = "no scene \"" + scene + "\": " + runtime_->GetAssets().PathOf("scenes/" + scene + ".json").string() +
           " is missing or does not load";
  return false;
}

void GameBoot::Shutdown() {
  // Makes a second call harmless, such as the destructor's after an explicit Shutdown.
  if (!runtime_) return;
  runtime_->GetEngine().Shutdown();
  runtime_.reset();
  // The configuration lives as long as the game it was loaded for.
  GameSetting::Unload();
  LaunchSceneHandler::SetFirstScene({});
  // Cleared only if this boot set it, so a flag turned on elsewhere survives.
  if (debugModeSet_) GameManager::IsRuntimeDebugEnabled = false;
  debugModeSet_ = false;
  if (budgetBefore_) ParticleSystem::SetBudgetMultiplier(*budgetBefore_);
  budgetBefore_.reset();
}

}  // namespace ml
