/*
 * Checks which subscribers InGameEvents calls, how often and in what order. Listeners append
 * entries such as "a:game1" to one global log, and the tests compare the whole log, so an extra,
 * missing or misplaced call fails. The fixture empties that log before each test and disposes its
 * listeners afterwards. Several tests subscribe, dispose or destroy listeners from inside a
 * reaction, to pin down what a dispatch already under way still does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/InGameEvents.h"

namespace ml {
namespace {

std::vector<std::string> g_calls;

// A listener of the game and system channels that runs an optional reaction.
class Listener : public Behaviour,
                 public IEventSubscribable<GameEventType>,
                 public IEventSubscribable<SystemEventType> {
 public:
  explicit Listener(std::string name) : name_(std::move(name)) {}
  std::function<void(GameEventType)> onGame;
  void OnTriggerEvent(GameEventType e) override {
    g_calls.push_back(name_ + ":game" + std::to_string(static_cast<int>(e)));
    if (onGame) onGame(e);
  }
  void OnTriggerEvent(SystemEventType e) override {
    g_calls.push_back(name_ + ":system" + std::to_string(static_cast<int>(e)));
  }

 private:
  std::string name_;
};

// This listener is no Behaviour but a plain member of the fixture, so TearDown has to dispose it
// before the fixture goes away.
class AdsListener : public IEventSubscribable<AdsEventType> {
 public:
  void OnTriggerEvent(AdsEventType e) override { g_calls.push_back("ads" + std::to_string(static_cast<int>(e))); }
};

class InGameEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  void TearDown() override {
    // Runs while the engine still exists. Each pointer in made must still be valid here, so a test
    // that destroys a listener takes it out of the list.
    for (Listener* l : made) InGameEvents::Dispose(l);
    InGameEvents::Dispose(&ads);
  }
  Listener* Make(const std::string& name) {
    auto* l = SceneObject::Create(name)->AddComponent<Listener>(name);
    made.push_back(l);
    return l;
  }
  // Declared before engine, so it is built first and destroyed last.
  HeadlessPlatform platform;
  Engine engine;
  std::vector<Listener*> made;
  AdsListener ads;
};

TEST_F(InGameEventsTest, ChannelsAreKeyedByTypeNotValue) {
  auto* a = Make("a");
  // One call registers a on both channels, because its type implements both interfaces.
  InGameEvents::Subscribe(a);
  InGameEvents::Subscribe(&ads);
  InGameEvents::Trigger(GameEventType::PlayerSpawned);  // 1, like RewardedAdAvailable and BeforeMainSceneReload
  InGameEvents::Trigger(SystemEventType::BeforeMainSceneReload);
  InGameEvents::Trigger(AdsEventType::RewardedAdAvailable);
  InGameEvents::Trigger(InputEventType::BeginTouch);  // nobody listens
  InGameEvents::Trigger(42);                          // no channel at all
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:game1", "a:system1", "ads1"}));
}

TEST_F(InGameEventsTest, DoubleRegistrationCallsTwiceAndOneDisposeRemovesBoth) {
  auto* a = Make("a");
  InGameEvents::Subscribe(a);
  InGameEvents::Subscribe(a);
  InGameEvents::Trigger(GameEventType::LevelStart);
  InGameEvents::Trigger(SystemEventType::RuntimeDebugEnabled);
  // Two registrations give two calls on each channel, and the single Dispose below must take away
  // all four.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:game4", "a:game4", "a:system0", "a:system0"}));
  g_calls.clear();
  InGameEvents::Dispose(a);
  InGameEvents::Trigger(GameEventType::LevelStart);
  InGameEvents::Trigger(SystemEventType::RuntimeDebugEnabled);
  EXPECT_TRUE(g_calls.empty());
  // Disposing what was never subscribed, and null listeners, change nothing.
  InGameEvents::Dispose(Make("never"));
  // The cast gives the null pointer a listener type, which a bare nullptr does not have.
  InGameEvents::Subscribe(static_cast<Listener*>(nullptr));
  InGameEvents::Dispose(static_cast<Listener*>(nullptr));
}

TEST_F(InGameEventsTest, NestedDispatchCompletesBeforeTheOuterWalkGoesOn) {
  auto* a = Make("a");
  auto* b = Make("b");
  auto* c = Make("c");
  a->onGame = [](GameEventType e) {
    // The test on e ends the recursion: the inner BiomeChanged reaches a again and must not
    // trigger another one.
    if (e == GameEventType::StageLoaded) InGameEvents::Trigger(GameEventType::BiomeChanged);
  };
  for (auto* l : {a, b, c}) InGameEvents::Subscribe(l);
  InGameEvents::Trigger(GameEventType::StageLoaded);
  // StageLoaded is 0 and BiomeChanged is 3. After a gets 0, the inner walk gives 3 to a, b and c,
  // and only then do b and c get the outer 0.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:game0", "a:game3", "b:game3", "c:game3", "b:game0", "c:game0"}));
}

TEST_F(InGameEventsTest, ChangesDuringADispatchApplyToLaterDispatchesOnly) {
  auto* a = Make("a");
  auto* b = Make("b");
  Listener* late = nullptr;
  a->onGame = [&](GameEventType e) {
    // a also hears the PlayerSpawned triggered below, and without this return it would create a
    // second late listener.
    if (e != GameEventType::StageLoaded) return;
    // The player appears during StageLoaded and hears the PlayerSpawned that follows.
    late = Make("late");
    InGameEvents::Subscribe(late);
    InGameEvents::Dispose(b);  // still called by this walk
    InGameEvents::Trigger(GameEventType::PlayerSpawned);
  };
  InGameEvents::Subscribe(a);
  InGameEvents::Subscribe(b);
  InGameEvents::Trigger(GameEventType::StageLoaded);
  // The outer walk keeps the listeners it began with, so b still gets 0 and late does not. The
  // nested PlayerSpawned (1) starts after both changes, so it reaches late but not b.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:game0", "a:game1", "late:game1", "b:game0"}));
  g_calls.clear();
  InGameEvents::Trigger(GameEventType::LevelStart);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:game4", "late:game4"}));
}

TEST_F(InGameEventsTest, DestroyedListenerIsSkippedEvenMidWalk) {
  auto* a = Make("a");
  auto* b = Make("b");
  auto* c = Make("c");
  // a is called first, so b is destroyed after the walk has begun but before its own turn.
  a->onGame = [&](GameEventType) { DestroyImmediate(&b->GetSceneObject()); };
  for (auto* l : {a, b, c}) InGameEvents::Subscribe(l);
  // Listeners are stored in creation order, so index 1 is b. Left in the list, it would reach
  // Dispose in TearDown as a dangling pointer.
  made.erase(made.begin() + 1);  // b is gone; nothing to dispose
  InGameEvents::Trigger(GameEventType::CoinPicked);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:game17", "c:game17"}));
}

TEST_F(InGameEventsTest, InactiveListenersStillHearEvents) {
  auto* a = Make("a");
  InGameEvents::Subscribe(a);
  a->GetSceneObject().SetActive(false);
  a->SetEnabled(false);
  InGameEvents::Trigger(GameEventType::AllItemBought);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:game11"}));
}

}  // namespace
}  // namespace ml
