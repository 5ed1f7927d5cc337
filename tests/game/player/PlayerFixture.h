#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/pickups/PickupComponents.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHorizontalMovement.h"
#include "game/player/PlayerMoveLane.h"
#include "game/ui/windows/ResultWindow.h"
#include "tests/game/config/StorageTestSupport.h"
#include "tests/game/pickups/PickupFixture.h"

namespace ml::test {

// Round values that make the arithmetic easy to follow.
inline constexpr std::string_view TEST_CHARACTER = R"({
  "_moveSpeed": 9.0,
  "_hMoveSpeedOnGround": 8.0,
  "_hMoveSmoothnessOnGround": 12.0,
  "_hMoveDisLimitOnGround": 3.0,
  "_charRotLimitYOnGround": 30.0,
  "_charRotSpeedYOnGround": 5.0,
  "_maxMoveSpeedWhenRunning": 6.0,
  "_turnSpeed": 720.0,
  "_slotMachineWinProb": 100,
  "_slotMachineWinMoneyValue": 25,
  "_slotMachineLoseMoneyValue": -25,
  "_lotteryWinProb": 0,
  "_lotteryMachineWinMoneyValue": 200,
  "_lotteryMachineLoseMoneyValue": -25,
  "_lostMoneyValueByObstacle": -10,
  "_lostMoneyIntervalByObstacle": 0.5
})";

// A headless level around the real player template: the save record, the
// input manager, a bare result window that sums the reported earnings, and
// mouse input played frame by frame as a finger would drag.
class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    RegisterPickupComponents();
    RegisterPlayerComponents();
    UseCharacter(TEST_CHARACTER);
    runtime.Headless()->SetRuntime(RuntimePlatform::Desktop);
    SceneObject::Create("Save")->AddComponent<SaveDataManager>();
    input = SceneObject::Create("Input")->AddComponent<InputManager>();
    InputManager::SetPointerOverUiQuery([this](Vec2) { return pointerOverUi; });
    SceneObject* window = SceneObject::Create("ResultWindow");
    window->SetTag(ResultWindow::TAG);
    result = window->AddComponent<ResultWindow>();
    // The window keeps its sum at 0 or more; a base lets losses show.
    result->AddResultMoney(EARNINGS_BASE);
    GameManager::LevelStarted = false;
  }
  ~PlayerTest() override {
    InputManager::SetPointerOverUiQuery([](Vec2 p) { return EventSystem::IsPointerOverUI(p); });
    GameManager::LevelStarted = false;
    GameSetting::Unload();
  }

  // Loads the character setting (both modes) and the general setting from
  // a folder of their own; the runtime's assets are current again after.
  void UseCharacter(std::string_view json, bool creative = false) {
    TempAssets temp;
    temp.Config("CharacterSetting", json);
    temp.Config("CharacterSettingCreative", json);
    temp.Config("GeneralSetting", creative ? R"({"_isCreative": true})" : R"({"_isCreative": false})");
    for (const char* other : {"LevelSetting", "LevelSettingCreative", "BiomeSetting", "CountrySetting", "SkinSetting",
                              "SkinSettingCreative", "IncrementalsSetting", "IncrementalsSettingCreative"})
      temp.Config(other, "{}");
    temp.Open();
    GameSetting::Unload();
    GameSetting::LoadSettings();
  }

  SceneObject* Place(std::string_view prefab, Vec3 at = {0, 0, 40}) {
    Prefab p = runtime.GetAssets().FindPrefab(std::string(prefab));
    EXPECT_TRUE(p) << prefab;
    return Instantiate(p, at, Quat::Identity());
  }
  // The player template at the origin, facing +Z, awake.
  PlayerCore* SpawnPlayer() {
    root = Place("player/Player", Vec3::Zero());
    core = root->GetComponentInChildren<PlayerCore>();
    lane = root->GetComponent<PlayerMoveLane>();
    steering = core->GetComponent<PlayerHorizontalMovement>();
    runtime.RunFrames(1);
    return core;
  }
  Transform& Character() { return core->GetTransform(); }
  CharacterStackPool& Stack() { return *core->StackPool(); }
  int32_t& Balance() { return SaveDataManager::Instance()->Data().StoredCoin; }
  // What the player core reported to the result window.
  int Earnings() const { return result->PickedCoinCount() - EARNINGS_BASE; }
  static constexpr int EARNINGS_BASE = 1000;

  static SceneObject* Tagged(SceneObject* root, std::string_view tag) {
    SceneObject* found = nullptr;
    root->Walk([&](SceneObject& o) {
      if (!found && o.CompareTag(tag)) found = &o;
      return !found;
    });
    return found;
  }
  // Puts the object's trigger (tagged `tag`) onto the character and lets
  // the physics see the overlap.
  void Touch(SceneObject* thing, std::string_view tag) {
    SceneObject* trigger = Tagged(thing, tag);
    ASSERT_NE(trigger, nullptr) << tag;
    trigger->GetTransform().SetPosition(Character().Position() + Vec3{0, 0.9f, 0});
    runtime.RunFrames(2);
  }
  void Leave(SceneObject* thing, std::string_view tag) {
    Tagged(thing, tag)->GetTransform().SetPosition(Character().Position() + Vec3{0, 0, -60});
    runtime.RunFrames(2);
  }

  // ---- input ----
  // One pointer event, then one frame.
  void Pointer(PointerEventType type, Vec2 at) {
    runtime.GetPlatform().Pointers().Push({type, at});
    runtime.RunFrames(1);
  }
  void Press(Vec2 at) { Pointer(PointerEventType::Down, at); }
  void Hold(Vec2 at) { Pointer(PointerEventType::Move, at); }
  void Release(Vec2 at) { Pointer(PointerEventType::Up, at); }

  void RunSeconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.f + 0.5f)); }

  // A solid wall of the course (GROUND layer) whose inner face is at world x.
  static SceneObject* Wall(float innerX) {
    SceneObject* w = SceneObject::Create("Wall");
    w->SetLayer(Layers::GROUND);
    const float side = innerX > 0 ? 1.f : -1.f;
    w->GetTransform().SetPosition({innerX + side * 0.5f, 0.5f, 0});
    w->AddComponent<BoxCollider>()->SetSize({1, 2, 200});
    return w;
  }

  Runtime runtime;
  bool pointerOverUi = false;
  InputManager* input = nullptr;
  ResultWindow* result = nullptr;
  SceneObject* root = nullptr;
  PlayerCore* core = nullptr;
  PlayerMoveLane* lane = nullptr;
  PlayerHorizontalMovement* steering = nullptr;
};

}  // namespace ml::test
