#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/debug/DebugComponents.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerComponents.h"
#include "game/skins/SkinComponents.h"
#include "game/ui/windows/GameUiComponents.h"

namespace ml::test {

// Records the bus traffic a test cares about.
struct EventLog : IEventSubscribable<GameEventType>, IEventSubscribable<SystemEventType> {
  std::vector<GameEventType> game;
  std::vector<SystemEventType> system;
  EventLog() { InGameEvents::Subscribe(this); }
  ~EventLog() override { InGameEvents::Dispose(this); }
  void OnTriggerEvent(GameEventType e) override {
    game.push_back(e);
    // What the level flow records of the start, without a course to build.
    if (e == GameEventType::LevelStart) GameManager::LevelStarted = true;
  }
  void OnTriggerEvent(SystemEventType e) override { system.push_back(e); }
  int Count(GameEventType e) const { return int(std::count(game.begin(), game.end(), e)); }
  int Count(SystemEventType e) const { return int(std::count(system.begin(), system.end(), e)); }
};

// A headless runtime on the repository's assets with the save manager and
// the input manager in place, as the launch scene leaves them.
class UiGameTest : public ::testing::Test {
 protected:
  UiGameTest() {
    RegisterGameUiComponents();
    RegisterSkinComponents();
    // The UI root holds the debug window too.
    RegisterDebugComponents();
    RegisterPlayerComponents();  // the shop's finger hint sits in a window
    GameSetting::Unload();
    Haptics::SetEnabled(true);
    GameManager::LevelStarted = false;
    GameManager::PlayerSpawned = false;
    GameManager::IsRuntimeDebugEnabled = false;
    save = SceneObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
    input = SceneObject::Create("InputManager")->AddComponent<InputManager>();
  }
  ~UiGameTest() override {
    GameManager::LevelStarted = false;
    GameManager::PlayerSpawned = false;
    GameManager::IsRuntimeDebugEnabled = false;
    Haptics::SetEnabled(true);
    GameSetting::Unload();
  }

  HeadlessPlatform& Platform() { return *runtime.Headless(); }
  SaveData& Data() { return save->Data(); }

  // A screen-space root canvas scaled from 1080 × 1920.
  SceneObject* RootCanvas() {
    SceneObject* root = SceneObject::Create("UI");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    return root;
  }
  SceneObject* Spawn(std::string_view prefab, Transform* parent = nullptr) {
    std::string why;
    Prefab p = Assets::Current().FindPrefab(prefab, &why);
    EXPECT_FALSE(p.IsNone()) << why;
    SceneObject* o = Instantiate(p, parent);
    EXPECT_NE(o, nullptr) << prefab;
    return o;
  }
  template <class T>
  T* Find(SceneObject* root, std::string_view path) {
    Transform* t = path.empty() ? &root->GetTransform() : root->GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->GetSceneObject().GetComponent<T>() : nullptr;
  }

  // Screen-space centre of an element after layout.
  Vec2 CentreOf(const RectTransform& rt) {
    runtime.Ui().Layout();
    Vec3 c[4];
    rt.GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Push(PointerEventType type, Vec2 at) { Platform().Pointers().Push({type, at}); }
  // A press, and its release the next frame.
  void Tap(Vec2 at) {
    Push(PointerEventType::Down, at);
    runtime.RunFrames(1);
    Push(PointerEventType::Up, at);
    runtime.RunFrames(1);
  }
  void Frames(int n) { runtime.RunFrames(n); }
  // Runs whole frames for about `seconds` of game time.
  void Seconds(float seconds) { runtime.RunFrames(int(seconds * 60.f + 0.5f)); }

  Runtime runtime;
  SaveDataManager* save = nullptr;
  InputManager* input = nullptr;
};

}  // namespace ml::test
