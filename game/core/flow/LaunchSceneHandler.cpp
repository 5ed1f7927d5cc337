/*
 * Takes the game from process start to its first playable scene. The hook loads the configuration
 * before any scene and quits if that fails; the launch scene's Start then applies device settings,
 * covers the screen and loads the next scene. The settings result and the requested scene are
 * static, so both can be used before a handler exists.
 */
#include "game/core/flow/LaunchSceneHandler.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Platform.h"
#include "game/camera/AutoQuality.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LoadingWindow.h"

namespace ml {

bool LaunchSceneHandler::InitBeforeSplashScreen() {
  settingsLoaded_ = GameSetting::LoadSettings();
  return settingsLoaded_;
}

void LaunchSceneHandler::RegisterLaunchHook(Engine& engine) {
  // Without its configuration the game cannot run: stop start-up (the
  // loader has named each missing or malformed asset).
  engine.AddBeforeFirstSceneHook([] {
    if (!InitBeforeSplashScreen()) Application::Quit();
  });
  // The listener stays attached for later scenes, so a flag shared by all its copies limits the
  // rating to the first load.
  auto rated = std::make_shared<bool>(false);
  engine.GetWorld().sceneLoaded.AddListener([rated](Scene&) {
    if (*rated) return;
    *rated = true;
    AutoQuality::AssessQuality();
  });
}

void LaunchSceneHandler::Start() {
  if (SaveDataManager* m = SaveDataManager::Instance()) Haptics::SetEnabled(m->Data().HapticEnabled);
  if (Platform::Current().Runtime() == RuntimePlatform::IPhone) Platform::Current().Vibrate(HapticType::MediumImpact);
  Application::SetTargetFrameRate(60);
  Localization::Current().SetCurrentLanguage("English");
  ProcessLaunchTask();
}

void LaunchSceneHandler::ProcessLaunchTask() {
  // A zero fade covers the screen without a visible transition before the load begins.
  if (LoadingWindow* cover = LoadingWindow::Instance()) cover->Show(0, nullptr);
  World::Current().LoadScene(firstScene_.empty() ? GameManager::MainSceneName() : firstScene_);
}

}  // namespace ml
