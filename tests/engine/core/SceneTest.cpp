/*
 * Registers scenes as builder functions, loads them by name and by index, and checks when the
 * switch happens and what survives it. Behaviours report to a shared event list, so the order of
 * teardown and awakening can be compared directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml {
namespace {

std::vector<std::string> g_events;

class Keeper : public Behaviour {
 public:
  void Awake() override {
    g_events.push_back("keeper.Awake");
    // Moves the object out of the active scene, so later loads leave it alone.
    DontDestroyOnLoad(&GetSceneObject());
  }
  void OnDestroy() override { g_events.push_back("keeper.OnDestroy"); }
};

class Local : public Behaviour {
 public:
  Ref<SceneObject> wired;
  void Awake() override { g_events.push_back(std::string("local.Awake wired=") + (wired ? "yes" : "no")); }
  void OnDestroy() override { g_events.push_back("local.OnDestroy"); }
};

TEST(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
  g_events.clear();
  HeadlessPlatform platform;
  Engine engine;
  World& w = engine.GetWorld();
  int loads = 0;
  w.RegisterScene("Launch", 0, [] { SceneObject::Create("keeper")->AddComponent<Keeper>(); });
  w.RegisterScene("Main", 1, [] {
    auto* a = SceneObject::Create("a");
    auto* l = a->AddComponent<Local>();
    // Wired after creation, still before Awake: scene content is awoken as a whole.
    l->wired = SceneObject::Create("b");
  });
  w.sceneLoaded.AddListener([&](Scene&) { ++loads; });
  bool hookRan = false;
  // Notes whether no event had been logged yet, which holds only if the hook runs before the
  // keeper awakes.
  engine.AddBeforeFirstSceneHook([&] { hookRan = g_events.empty(); });
  engine.Boot("Launch");
  EXPECT_TRUE(hookRan);
  EXPECT_EQ(w.ActiveScene().Name(), "Launch");
  w.LoadScene("Main");
  EXPECT_EQ(w.ActiveScene().Name(), "Launch");  // not yet
  engine.Frame(1.f / 60.f);
  EXPECT_EQ(w.ActiveScene().Name(), "Main");
  EXPECT_EQ(w.ActiveScene().BuildIndex(), 1);
  // Loads the scene that is already active: the old Local is destroyed before its replacement
  // awakes.
  w.LoadScene(1);
  engine.Frame(1.f / 60.f);
  EXPECT_EQ(g_events, (std::vector<std::string>{"keeper.Awake", "local.Awake wired=yes", "local.OnDestroy",
                                                "local.Awake wired=yes"}));
  // The boot counts too: Launch, Main by name, then Main by index.
  EXPECT_EQ(loads, 3);
  EXPECT_NE(SceneObject::Find("keeper"), nullptr);
  EXPECT_EQ(w.DontDestroyScene().RootCount(), 1u);
}

TEST(SceneTest, UnknownSceneIsIgnored) {
  HeadlessPlatform platform;
  Engine engine;
  engine.GetWorld().RegisterScene("Main", 1, [] { SceneObject::Create("x"); });
  engine.Boot("Main");
  // Must leave the current scene and its objects in place.
  engine.GetWorld().LoadScene("Nope");
  engine.Frame(1.f / 60.f);
  EXPECT_EQ(engine.GetWorld().ActiveScene().Name(), "Main");
  EXPECT_NE(SceneObject::Find("x"), nullptr);
}

}  // namespace
}  // namespace ml
