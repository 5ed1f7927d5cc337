#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "game/camera/CameraRigBuilder.h"
#include "game/config/GameSetting.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "tests/game/config/StorageTestSupport.h"

namespace ml::test {

// Counts the game events it hears.
class EventProbe : public IEventSubscribable<GameEventType> {
 public:
  EventProbe() { InGameEvents::Subscribe(this); }
  ~EventProbe() override { InGameEvents::Dispose(this); }
  EventProbe(const EventProbe&) = delete;
  EventProbe& operator=(const EventProbe&) = delete;
  void OnTriggerEvent(GameEventType e) override { heard += e == watched; }

  GameEventType watched = GameEventType::SuccessCameraInit;
  int heard = 0;
};

// A headless engine with a general setting of the chosen mode, and the
// camera rig built into the scene by the game's own builder.
class CameraGameFixture : public ::testing::Test {
 protected:
  void SetUp() override { GameSetting::Unload(); }
  void TearDown() override { GameSetting::Unload(); }

  // Writes the general setting and builds the rig; the rig wakes at once
  // and the behaviours start with the next frame.
  CameraRigBuilder::Rig BuildRig(bool creative) {
    assets.Config("GeneralSetting", std::string(R"({"_isCreative": )") + (creative ? "true}" : "false}"));
    assets.Open();
    rig = CameraRigBuilder::Build();
    return rig;
  }

  SceneObject* SpawnPlayer(Vec3 position = {}) {
    SceneObject* p = SceneObject::Create("Character");
    p->SetTag("Player");
    p->GetTransform().SetPosition(position);
    InGameEvents::Trigger(GameEventType::PlayerSpawned);
    return p;
  }

  int LogLinesWith(std::string_view needle) { return CountLogLines(*runtime.Headless(), needle); }

  // Seconds of game time, frame by frame.
  void Run(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.f + 0.5f)); }

  VirtualCamera* Live() const { return rig.brain->ActiveVirtualCamera(); }

  Runtime runtime;
  TempAssets assets;
  Logger::ScopedBuildType development{true};
  CameraRigBuilder::Rig rig;
};

inline bool ObjectActive(const Component* c) { return c->GetSceneObject().ActiveSelf(); }

}  // namespace ml::test
