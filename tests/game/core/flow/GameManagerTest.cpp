/*
 * Runs the game manager in two small scenes built in code and checks the analytics, save data,
 * static flags and reload that follow from events on the bus. The launch scene creates the save
 * data and the loading cover, which stay reachable after the main scene replaces it. Each
 * main-scene load makes a new manager and watcher, so loading again stands for a retry or the next
 * level. Results are read from the recorded analytics lines, the watcher's log and the count of
 * loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Analytics.h"
#include "engine/runtime/Runtime.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/DebugMenuSwitches.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/core/SceneNames.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LoadingWindow.h"

namespace ml {
namespace {

// Turns each analytics call into one line of text, so a test can compare the whole sequence, order
// included. The score is cut to a whole number.
class RecordingSink : public AnalyticsSink {
 public:
  std::vector<std::string> lines;
  void GameStarted(std::string_view level) override { lines.push_back("started " + std::string(level)); }
  void GameFinished(bool completed, float score, std::string_view level, const Properties&) override {
    lines.push_back(std::string(completed ? "cleared " : "failed ") + std::string(level) + " score " +
                    std::to_string(static_cast<int>(score)));
  }
};

// Logs the announcement made before a reload. It is subscribed from its creation to its
// destruction, so a watcher from a replaced scene adds no second entry.
class SaveWatcher : public Behaviour, public IEventSubscribable<SystemEventType> {
 public:
  std::vector<std::string>* log = nullptr;
  void Awake() override { InGameEvents::Subscribe(this); }
  void OnDestroy() override { InGameEvents::Dispose(this); }
  void OnTriggerEvent(SystemEventType e) override {
    if (e == SystemEventType::BeforeMainSceneReload) log->push_back("before reload");
  }
};

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GameSetting::LoadSettings());
    Analytics::SetSink(&sink);
    DebugMenuSwitches::SendAnalyticsEvent = true;
    World& w = runtime.GetWorld();
    w.RegisterScene(SceneNames::LAUNCH, 0, [] {
      SceneObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
      SceneObject::Create("LoadingCover")->AddComponent<LoadingWindow>();
    });
    w.RegisterScene(SceneNames::MAIN, 1, [this] {
      SceneObject::Create("GameManager")->AddComponent<GameManager>();
      SceneObject::Create("watcher")->AddComponent<SaveWatcher>()->log = &events;
      ++mainLoads;
    });
    // Launch has to come first, because the tests reach the save data through the instance it
    // creates.
    runtime.GetEngine().Boot(SceneNames::LAUNCH);
    LoadMain();
  }
  void TearDown() override {
    // The sink is a member of the fixture, so the static pointer to it is cleared before the
    // fixture goes away.
    Analytics::SetSink(nullptr);
    DebugMenuSwitches::SendAnalyticsEvent = false;
  }
  void LoadMain() {
    runtime.GetWorld().LoadScene(SceneNames::MAIN);
    // Two frames are enough for the scene to be built and its level start to be reported.
    runtime.RunFrames(2);
  }
  SaveData& Data() { return SaveDataManager::Instance()->Data(); }

  Runtime runtime;
  RecordingSink sink;
  std::vector<std::string> events;
  int mainLoads = 0;
};

TEST_F(GameManagerTest, FirstLaunchReportsLevelOneAndAClearAdvancesIt) {
  // The reported level is the clear count plus one: 0 clears gives level 1, and after one clear
  // the next load starts level 2.
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"started 1"}));
  EXPECT_FALSE(Data().ShouldTrackLevelStart);
  InGameEvents::Trigger(GameEventType::PlayerReachGoal);
  EXPECT_EQ(Data().ClearCount, 1);
  EXPECT_TRUE(Data().ShouldTrackLevelStart);
  LoadMain();
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"started 1", "cleared 1 score 0", "started 2"}));
}

TEST_F(GameManagerTest, DeathReportsTheLevelAndARetrySendsNoSecondStart) {
  // Two clears make the failed level 3. A death leaves the start flag down, so the load that
  // follows reports no start.
  Data().ClearCount = 2;
  InGameEvents::Trigger(GameEventType::PlayerDeath);
  EXPECT_EQ(Data().ClearCount, 2);
  LoadMain();
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"started 1", "failed 3 score 0"}));
}

TEST_F(GameManagerTest, DevelopmentBuildWithTheSwitchOffSendsNothingButStillTracks) {
  Logger::ScopedBuildType dev(true);
  DebugMenuSwitches::SendAnalyticsEvent = false;
  sink.lines.clear();
  // Raised by hand so that the load has a start to consume even though none is sent.
  Data().ShouldTrackLevelStart = true;
  LoadMain();
  EXPECT_FALSE(Data().ShouldTrackLevelStart);
  InGameEvents::Trigger(GameEventType::PlayerReachGoal);
  EXPECT_TRUE(Data().ShouldTrackLevelStart);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(GameManagerTest, ShopFloorsRotateAndForgetBoughtItemsOnTheWrap) {
  ASSERT_EQ(GameSetting::Level()->ShopAreas().size(), 3u);
  Data().BoughtItemKeys = {"car_red"};
  std::vector<int> indices;
  std::vector<size_t> kept;
  for (int i = 0; i < 4; ++i) {
    InGameEvents::Trigger(GameEventType::AllItemBought);
    indices.push_back(Data().CurrentShopIndex);
    kept.push_back(Data().BoughtItemKeys.size());
    // Adds one item after each change of floor. The counts seen are 1, then 2, then 0 when the
    // index wraps from 2 to 0 and the list is emptied, then 1.
    Data().BoughtItemKeys.push_back("x");
  }
  EXPECT_EQ(indices, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(kept, (std::vector<size_t>{1, 2, 0, 1}));
}

TEST_F(GameManagerTest, FlagsResetWithEverySceneWhileDebugUnlockStays) {
  InGameEvents::Trigger(GameEventType::PlayerSpawned);
  InGameEvents::Trigger(GameEventType::LevelStart);
  InGameEvents::Trigger(SystemEventType::RuntimeDebugEnabled);
  EXPECT_TRUE(GameManager::LevelStarted);
  EXPECT_TRUE(GameManager::PlayerSpawned);
  LoadMain();
  LoadMain();
  EXPECT_FALSE(GameManager::LevelStarted);
  EXPECT_FALSE(GameManager::PlayerSpawned);
  EXPECT_TRUE(GameManager::IsRuntimeDebugEnabled);
}

TEST_F(GameManagerTest, ReloadSavesFirstAndLoadsOnlyAfterTheCoverHasFadedIn) {
  const auto saveFile = runtime.GetPlatform().DataDir() / "save.json";
  // With the old file gone, finding one after the call proves that the reload wrote it.
  std::filesystem::remove(saveFile);
  Data().StoredCoin = 1234;
  const int loadsBefore = mainLoads;
  GameManager::ReloadMainScene();
  EXPECT_EQ(events, (std::vector<std::string>{"before reload"}));
  EXPECT_TRUE(std::filesystem::exists(saveFile));  // written before the fade began
  runtime.RunFrames(16);                           // the 0.3 s fade is still running
  EXPECT_EQ(mainLoads, loadsBefore);
  // At 60 frames a second, 16 frames are about 0.27 s and 20 are about 0.33 s, so the 0.3 s fade
  // ends between the two checks.
  runtime.RunFrames(4);
  EXPECT_EQ(mainLoads, loadsBefore + 1);
  EXPECT_EQ(Data().StoredCoin, 1234);
}

}  // namespace
}  // namespace ml
