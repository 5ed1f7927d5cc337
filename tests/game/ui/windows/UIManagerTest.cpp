#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/reflect/ComponentRegistry.h"
#include "game/ui/windows/IWindowLifecycle.h"
#include "game/ui/windows/UIManager.h"
#include "tests/game/config/StorageTestSupport.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

// Stands in for a window's own lifecycle calls.
struct LifecycleRecorder : Behaviour, IWindowLifecycle {
  // In the order received, so tests can compare whole sequences; a test clears it to drop the
  // calls made at creation.
  std::vector<std::string> calls;
  void WindowWillAppear() override { calls.push_back("WillAppear"); }
  void WindowDidAppear() override { calls.push_back("DidAppear"); }
  void WindowWillDisappear() override { calls.push_back("WillDisappear"); }
  void WindowDidDisappear() override { calls.push_back("DidDisappear"); }
};

// Builds the JSON of one window object: canvas, canvas group, an optional recorder and the window
// behaviour itself.
std::string Window(const char* name, const char* type, bool lifecycle) {
  // The recorder comes first, so the manager finds it before the window's own.
  std::string comps = R"([{"type":"Canvas"},{"type":"CanvasGroup"})";
  if (lifecycle) comps += R"(,{"type":"LifecycleRecorder"})";
  comps += R"(,{"type":")" + std::string(type) + R"(","enabled":false})";
  return R"({"name":")" + std::string(name) + R"(","components":)" + comps + "]}";
}

// The manager over stand-in windows: the manager only uses their objects,
// so the window behaviours are placed disabled. Playing and shopping have
// no lifecycle, as in the game.
std::string Tree() {
  // Each "@" value matches the name of a child below, and Build() looks up the same names, so a
  // rename has to be made in all three places.
  return R"({"name":"UI","components":[{"type":"Canvas"},{"type":"CanvasScaler"},
      {"type":"UIManager","_homeWindow":"@Home","_playingWindow":"@Playing","_settingWindow":"@Setting",
       "_shoppingWindow":"@Shopping","_resultWindow":"@Result","_failedWindow":"@Failed",
       "_debugButtonWindow":"@DebugButton"}],
    "children":[)" +
         Window("Home", "HomeWindow", true) + "," + Window("Playing", "PlayingWindow", false) + "," +
         Window("Setting", "SettingWindow", true) + "," + Window("Shopping", "ShoppingWindow", false) + "," +
         Window("Result", "ResultWindow", true) + "," + Window("Failed", "FailedWindow", true) + "," +
         Window("DebugButton", "ShoppingWindow", false) + "]}";
}

class UIManagerTest : public UiGameTest {
 protected:
  void Build(bool creative) {
    // The type name has to be known before the prefab that mentions it is spawned.
    RegisterComponent<LifecycleRecorder>("LifecycleRecorder");
    content.Config("GeneralSetting", creative ? R"({"_isCreative":true})" : "{}");
    WriteText(content.Root() / "prefabs" / "Windows.json", Tree());
    // Opened only after the config and the prefab are written, so that both are there to be read.
    content.Open();
    SceneObject* root = Spawn("Windows");
    ASSERT_NE(root, nullptr);
    manager = root->GetComponent<UIManager>();
    for (const char* n : {"Home", "Playing", "Setting", "Shopping", "Result", "Failed", "DebugButton"})
      w[n] = &root->GetTransform().Find(n)->GetSceneObject();
    Frames(1);
  }
  static CanvasGroup& Group(SceneObject* o) { return *o->GetComponent<CanvasGroup>(); }
  static bool CanvasOn(SceneObject* o) { return o->GetComponent<Canvas>()->IsEnabled(); }
  // Only for windows built with a recorder: Home, Setting, Result and Failed. The others have
  // none, and the pointer is not checked.
  static std::vector<std::string>& Calls(SceneObject* o) { return o->GetComponent<LifecycleRecorder>()->calls; }
  // Shown and Hidden are not opposites: in the middle of a fade both are false, because the alpha
  // lies between 0 and 1.
  bool Shown(const char* n) { return Group(w[n]).Alpha() == 1.f && Group(w[n]).BlocksRaycasts(); }
  bool Hidden(const char* n) { return Group(w[n]).Alpha() == 0.f && !Group(w[n]).BlocksRaycasts(); }

  TempAssets content;
  UIManager* manager = nullptr;
  std::map<std::string, SceneObject*> w;
};

TEST_F(UIManagerTest, StartsWithHomeAloneAndDisablesHiddenLifecycleCanvases) {
  Build(false);
  EXPECT_TRUE(Shown("Home"));
  for (const char* n : {"Playing", "Setting", "Shopping", "Result", "Failed", "DebugButton"})
    EXPECT_TRUE(Hidden(n)) << n;
  EXPECT_EQ(Calls(w["Home"]), (std::vector<std::string>{"WillAppear", "DidAppear"}));
  // Windows that start hidden go through a real hide, so the disappear pair is already recorded
  // after Build().
  EXPECT_EQ(Calls(w["Result"]), (std::vector<std::string>{"WillDisappear", "DidDisappear"}));
  EXPECT_FALSE(CanvasOn(w["Result"]));
  // Without a lifecycle the canvas stays on: only alpha and input hide it.
  EXPECT_TRUE(CanvasOn(w["Playing"]));
}

TEST_F(UIManagerTest, FadeChangesInputAtOnceAndTheLookAfterTheDelay) {
  Build(false);
  // Drops the pair recorded at creation, so the lists below hold only what this fade causes.
  Calls(w["Result"]).clear();
  manager->SetWindowVisible(WindowType::Result, true, 0.3f, 0.5f);
  // Input is switched inside the call, although the window stays invisible until the delay of 0.5
  // s is over.
  EXPECT_TRUE(Group(w["Result"]).Interactable());
  EXPECT_TRUE(Group(w["Result"]).BlocksRaycasts());
  EXPECT_EQ(Group(w["Result"]).Alpha(), 0.f);
  Seconds(0.45f);
  EXPECT_TRUE(Calls(w["Result"]).empty()) << "the delay is still running";
  EXPECT_FALSE(CanvasOn(w["Result"]));
  // Now 0.55 s in: the delay has ended and the 0.3 s fade has just begun, so only the first call
  // has come and the alpha is still below 1.
  Seconds(0.1f);
  EXPECT_EQ(Calls(w["Result"]), (std::vector<std::string>{"WillAppear"}));
  EXPECT_TRUE(CanvasOn(w["Result"]));
  EXPECT_LT(Group(w["Result"]).Alpha(), 1.f);
  // At 0.85 s the end of delay and fade, 0.8 s, has passed.
  Seconds(0.3f);
  EXPECT_EQ(Calls(w["Result"]), (std::vector<std::string>{"WillAppear", "DidAppear"}));
  EXPECT_EQ(Group(w["Result"]).Alpha(), 1.f);

  // Duration 0: nothing inside the call, everything in the next tween update.
  Calls(w["Result"]).clear();
  manager->SetWindowVisible(WindowType::Result, false, 0, 0);
  EXPECT_FALSE(Group(w["Result"]).BlocksRaycasts());
  // Input is already off while the window still looks fully shown, because the hide itself waits
  // for the next update.
  EXPECT_EQ(Group(w["Result"]).Alpha(), 1.f);
  Frames(1);
  EXPECT_EQ(Calls(w["Result"]), (std::vector<std::string>{"WillDisappear", "DidDisappear"}));
  EXPECT_EQ(Group(w["Result"]).Alpha(), 0.f);
  EXPECT_FALSE(CanvasOn(w["Result"]));
}

TEST_F(UIManagerTest, ShowingAShownWindowRepeatsItsCallsAndTemplatesAreIgnored) {
  Build(false);
  manager->SetWindowVisible(WindowType::Home, true, 0, 0);
  Frames(1);
  // Two calls from the start and two from showing it again: the manager does not skip a window
  // that is already visible.
  EXPECT_EQ(Calls(w["Home"]).size(), 4u);
  // The manager has no window for these values, including the one cast from 42, so hiding them
  // must leave Home as it is.
  for (WindowType t : {WindowType::TemplateResult, WindowType::TemplateFailed, static_cast<WindowType>(42)}) {
    manager->SetWindowVisible(t, false, 0, 0);
  }
  Frames(1);
  EXPECT_TRUE(Shown("Home"));
}

TEST_F(UIManagerTest, LevelPhasesFollowTheBus) {
  Build(false);
  InGameEvents::Trigger(GameEventType::LevelStart);
  Frames(1);
  EXPECT_TRUE(Hidden("Home"));
  EXPECT_TRUE(Shown("Playing"));

  InGameEvents::Trigger(GameEventType::PlayerEnteredShop);
  Frames(1);
  EXPECT_TRUE(Shown("Shopping"));
  // The shop opens on top of the playing window, which stays until the last item is bought.
  EXPECT_TRUE(Shown("Playing"));

  InGameEvents::Trigger(GameEventType::AllItemBought);
  Frames(1);
  EXPECT_TRUE(Hidden("Playing"));
  EXPECT_TRUE(Hidden("Shopping"));
  Seconds(1.9f);
  // After 1.9 s the result must not have begun to appear; its two calls are the disappear pair
  // from Build().
  EXPECT_TRUE(Calls(w["Result"]).size() == 2) << "only the hide at creation so far";
  // About 2.35 s after the event both the wait and the fade have to be over.
  Seconds(0.45f);
  EXPECT_TRUE(Shown("Result"));
}

TEST_F(UIManagerTest, LeavingTheShopShowsTheResultAfterOneSecond) {
  Build(false);
  InGameEvents::Trigger(GameEventType::OnLeaveShop);
  // Leaving the shop has a shorter wait than buying everything: nothing at 0.9 s, fully shown by
  // 1.4 s.
  Seconds(0.9f);
  EXPECT_TRUE(Hidden("Result"));
  Seconds(0.5f);
  EXPECT_TRUE(Shown("Result"));
}

// Takes only the parameter interface, because UIManagerTest already brings in the GoogleTest base
// class and TestWithParam would add it a second time.
class UIManagerModeTest : public UIManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UIManagerModeTest, DeathShowsTheFailureWindowAfterOneSecond) {
  Build(GetParam());
  InGameEvents::Trigger(GameEventType::LevelStart);
  Frames(1);
  InGameEvents::Trigger(GameEventType::PlayerDeath);
  Frames(1);
  EXPECT_TRUE(Hidden("Playing"));
  // Still hidden after 0.9 s and fully shown by 1.4 s, which holds the wait at about one second.
  Seconds(0.9f);
  EXPECT_TRUE(Hidden("Failed"));
  Seconds(0.5f);
  EXPECT_TRUE(Shown("Failed"));
}
// Bool() runs the test with false and with true, which Build() takes as its creative setting, so
// the failure window must behave alike in both.
INSTANTIATE_TEST_SUITE_P(ProductionAndCreative, UIManagerModeTest, ::testing::Bool());

TEST_F(UIManagerTest, CreativeCompletionKeepsThePlayingWindowUp) {
  Build(true);
  InGameEvents::Trigger(GameEventType::LevelStart);
  InGameEvents::Trigger(GameEventType::AllItemBought);
  // Well past the 2.35 s by which the result is up in the normal mode, so it is not merely late
  // here.
  Seconds(3);
  EXPECT_TRUE(Shown("Playing"));
  EXPECT_TRUE(Hidden("Result"));
}

TEST_F(UIManagerTest, DebugButtonFollowsTheRuntimeFlagAndTheUnlockEvent) {
  Build(false);
  // A static flag that outlives a test, so it is set here rather than taken as it was left.
  GameManager::IsRuntimeDebugEnabled = false;
  InGameEvents::Trigger(GameEventType::StageLoaded);
  Frames(1);
  EXPECT_TRUE(Hidden("DebugButton"));
  // The test does not touch the flag before this event, so the event is what brings the button up,
  // without another stage load.
  InGameEvents::Trigger(SystemEventType::RuntimeDebugEnabled);
  Frames(1);
  EXPECT_TRUE(Shown("DebugButton"));
  GameManager::IsRuntimeDebugEnabled = true;
  InGameEvents::Trigger(GameEventType::StageLoaded);
  Frames(1);
  EXPECT_TRUE(Shown("DebugButton"));
}

}  // namespace
}  // namespace ml::test
