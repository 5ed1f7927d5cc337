#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "game/camera/CameraRigBuilder.h"
#include "game/config/SaveDataManager.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/stage/ShopComponents.h"
#include "game/stage/ShoppingItem.h"
#include "tests/game/pickups/PickupFixture.h"

namespace ml::test {

// Every gameplay event in the order listeners after the shop's own hear
// them: a nested trigger shows up before the event it was raised in.
class EventLog final : public IEventSubscribable<GameEventType> {
 public:
  EventLog() { InGameEvents::Subscribe(this); }
  ~EventLog() override { InGameEvents::Dispose(this); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  void OnTriggerEvent(GameEventType e) override { events.push_back(e); }
  int Count(GameEventType e) const {
    int n = 0;
    for (GameEventType x : events) n += x == e;
    return n;
  }
  std::vector<GameEventType> events;
};

inline bool SameRotation(const Quat& a, const Quat& b, float degrees = 0.5f) { return Quat::Angle(a, b) < degrees; }

// The shop's world: a headless engine, the live save record and the camera
// rig whose end-game camera the price boards face.
class ShopTest : public PickupTest {
 protected:
  ShopTest() {
    RegisterShopComponents();
    SceneObject::Create("Save")->AddComponent<SaveDataManager>();
    rig = CameraRigBuilder::Build();
  }

  std::vector<std::string>& BoughtKeys() { return SaveDataManager::Instance()->Data().BoughtItemKeys; }
  Transform& EndGameCamera() { return rig.production.endGame->GetTransform(); }

  int Errors(std::string_view needle) {
    int n = 0;
    for (const auto& line : Platform().LogLines())
      n += line.level == LogLevel::Error && line.text.find(needle) != std::string::npos;
    return n;
  }

  // Buys the way the player core does once the balance covers the price.
  static void Purchase(ShoppingItem& item) {
    item.Buy();
    InGameEvents::Trigger(GameEventType::ItemBought);
  }

  Logger::ScopedBuildType development{true};
  CameraRigBuilder::Rig rig;
};

}  // namespace ml::test
