#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/GameBoot.h"
#include "game/config/SaveDataManager.h"
#include "game/core/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/debug/DebugButtonWindow.h"
#include "game/debug/DebugWindow.h"

namespace ml::test {

// Counts the courses announced: one per main-scene load.
struct StageLog : IEventSubscribable<GameEventType> {
  int stagesLoaded = 0;
  StageLog() { InGameEvents::Subscribe(this); }
  ~StageLog() override { InGameEvents::Dispose(this); }
  void OnTriggerEvent(GameEventType e) override {
    if (e == GameEventType::StageLoaded) ++stagesLoaded;
  }
};

// The whole game, headless, on the shipped content and a save folder of
// its own that a second boot (a new run) finds again.
class DebugGameTest : public ::testing::Test {
 public:
  // What a new process starts with.
  static void ResetDebugStatics() {
    DebugWindow::EditingSettings = {};
    DebugWindow::HasEditingSettings = false;
    GameManager::IsRuntimeDebugEnabled = false;
  }
  // A path under the UI root to a control of one of the debug window's views.
  static std::string ViewPath(std::string_view view, std::string_view rest) {
    return "DebugWindow/SafeArea/Content/" + std::string(view) + "/" + std::string(rest);
  }

 protected:
  static constexpr int MAX_LOAD_FRAMES = 600;

  DebugGameTest()
      : dataDir(std::filesystem::temp_directory_path() /
                ("moneylane-debug-test-" + std::to_string(std::random_device{}()))) {
    ResetDebugStatics();
  }
  ~DebugGameTest() override {
    game.reset();
    ResetDebugStatics();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  void Boot(GameBootOptions options = {}) {
    game.reset();
    HeadlessPlatform::Options p;
    p.dataDir = dataDir;
    options.seed = 1;
    game = std::make_unique<GameBoot>(std::make_unique<HeadlessPlatform>(p), std::move(options));
    ASSERT_TRUE(game->Booted()) << game->Error();
  }
  // Boots with debug mode on and plays until the level's course is in and
  // the cover has gone.
  void BootIntoLevel() {
    GameBootOptions options;
    options.debugMode = true;
    Boot(options);
    ASSERT_TRUE(UntilStageLoaded());
    Seconds(1);
  }
  bool UntilStageLoaded() {
    const int before = stages.stagesLoaded;
    for (int i = 0; i < MAX_LOAD_FRAMES && stages.stagesLoaded == before; ++i) Frames(1);
    return stages.stagesLoaded > before;
  }
  void Frames(int n) { game->GetRuntime()->RunFrames(n); }
  void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

  SaveDataManager& Save() { return *SaveDataManager::Instance(); }
  SceneObject* UiRoot() { return SceneObject::FindWithTag("UIManager"); }
  SceneObject* Obj(std::string_view path) {
    SceneObject* root = UiRoot();
    Transform* t = root ? root->GetTransform().Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t ? &t->GetSceneObject() : nullptr;
  }
  template <class T>
  T* Get(std::string_view path) {
    SceneObject* o = Obj(path);
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return c;
  }
  // A view's own behaviour.
  template <class T>
  T* View(std::string_view view) {
    return Get<T>("DebugWindow/SafeArea/Content/" + std::string(view));
  }
  DebugWindow* Window() { return Get<DebugWindow>("DebugWindow"); }
  // As the debug button does; the window's appearing runs at the next frame.
  void OpenWindow() {
    Get<DebugButtonWindow>("DebugButtonWindow")->OnClickDebugMenuButton();
    Frames(2);
  }
  float Alpha(std::string_view path) { return Get<CanvasGroup>(path)->Alpha(); }

  std::filesystem::path dataDir;
  StageLog stages;
  std::unique_ptr<GameBoot> game;
};

}  // namespace ml::test
