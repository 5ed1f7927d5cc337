/*
 * Boots the shipped content with default options and lets it run untouched until the main scene is
 * ready to play. An event log set up before the boot shows that the biome, the course and the
 * player were announced, and the platform's log must hold no error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"
#include "game/GameBoot.h"
#include "game/core/InGameEvents.h"
#include "game/core/SceneNames.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerCore.h"

namespace ml {
namespace {

// Subscribed for its whole life. Copying is forbidden because a copy would not be subscribed, yet
// would still dispose itself.
class EventLog : public IEventSubscribable<GameEventType> {
 public:
  std::vector<GameEventType> seen;
  EventLog() { InGameEvents::Subscribe(this); }
  ~EventLog() override { InGameEvents::Dispose(this); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  void OnTriggerEvent(GameEventType e) override { seen.push_back(e); }
};

// The shipped scenes boot from Launch into a playable main scene.
TEST(LevelBootTest, LaunchLoadsTheMainSceneWithCoursePlayerAndWindows) {
  // Created before the game so that it also hears events fired during the boot.
  EventLog log;
  GameBoot game(std::make_unique<HeadlessPlatform>(), {});
  ASSERT_TRUE(game.Booted()) << game.Error();
  Runtime& runtime = *game.GetRuntime();
  runtime.RunFrames(90);
  EXPECT_EQ(runtime.GetWorld().ActiveScene().Name(), SceneNames::MAIN);
  EXPECT_TRUE(GameManager::PlayerSpawned);
  // The player stands ready, but the level waits for input that this test never gives.
  EXPECT_FALSE(GameManager::LevelStarted);
  EXPECT_NE(SceneObject::FindWithTag(PlayerCore::TAG), nullptr);
  ASSERT_GE(log.seen.size(), 3u);
  EXPECT_EQ(log.seen[0], GameEventType::BiomeChanged);  // the biome generator at its creation
  EXPECT_NE(std::find(log.seen.begin(), log.seen.end(), GameEventType::StageLoaded), log.seen.end());
  EXPECT_NE(std::find(log.seen.begin(), log.seen.end(), GameEventType::PlayerSpawned), log.seen.end());
  for (const auto& line : runtime.Headless()->LogLines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace ml
