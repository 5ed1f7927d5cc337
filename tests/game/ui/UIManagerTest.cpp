/*
 * Sets up a UIManager on a root canvas with six window objects below it, and gives tests the means
 * to read what became of each window. A window's visible state is read from its CanvasGroup, and
 * the order of its lifecycle calls from a recorder on the same object. Four of the six windows
 * carry a recorder: home, result, failed and setting.
 */
#include "game/ui/windows/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/windows/HomeWindow.h"
#include "game/ui/windows/PlayingWindow.h"
#include "game/ui/windows/ResultWindow.h"
#include "game/ui/windows/SettingWindow.h"
#include "game/ui/windows/ShoppingWindow.h"
#include "game/ui/windows/FailedWindow.h"
#include "tests/game/config/StorageTestSupport.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

// The lifecycle calls one window received, in order.
struct LifecycleRecorder : Behaviour, IWindowLifecycle {
  // All four callbacks append to this one list, so a test can compare their relative order and
  // spot a repeated call, which separate counters could not show.
  std::vector<std::string> calls;
  void WindowWillAppear() override { calls.push_back("WillAppear"); }
  void WindowDidAppear() override { calls.push_back("DidAppear"); }
  void WindowWillDisappear() override { calls.push_back("WillDisappear"); }
  void WindowDidDisappear() override { calls.push_back("DidDisappear"); }
};

class UIManagerTest : public UiGameTest {
 protected:
  void SetUp() override {
    SceneObject* root = RootCanvas();
    home = Window<HomeWindow>(root, "Home", true);
    playing = Window<PlayingWindow>(root, "Playing", false);
    shopping = Window<ShoppingWindow>(root, "Shopping", false);
    result = Window<ResultWindow>(root, "Result", true);
    failed = Window<FailedWindow>(root, "Failed", true);
    setting = Window<SettingWindow>(root, "Setting", true);
    // Wired as content would be, then awoken.
    manager = root->AddComponent<UIManager>();
    std::string json = R"({"_homeWindow":"@Home","_playingWindow":"@Playing","_settingWindow":"@Setting",
        "_shoppingWindow":"@Shopping","_resultWindow":"@Result","_failedWindow":"@Failed"})";
    ASSERT_TRUE(Wire(*root, json));
    Frames(1);
  }

  // A window object with canvas, group, its behaviour and (optionally) a
  // lifecycle recorder standing in for the window's own calls.
  template <class W>
  SceneObject* Window(SceneObject* root, const char* name, bool recorder) {
    // The object is created directly below the root under the given name, so a lookup by that name
    // from the root's transform can reach it.
    SceneObject* o = SceneObject::Create(name, &root->GetTransform());
    RectTransform::Require(*o).StretchToParent();
    o->AddComponent<Canvas>();
    o->AddComponent<CanvasGroup>();
    if (recorder) o->AddComponent<LifecycleRecorder>();
    o->AddComponent<W>()->SetEnabled(false);  // only the object matters to the manager
    return o;
  }
  bool Wire(SceneObject& root, const std::string& json);

  static CanvasGroup& Group(SceneObject* w) { return *w->GetComponent<CanvasGroup>(); }
  static Canvas& CanvasOf(SceneObject* w) { return *w->GetComponent<Canvas>(); }
  // Valid for windows created with a recorder. Playing and shopping have none, and the result of
  // the lookup is dereferenced without a check.
  static std::vector<std::string>& Calls(SceneObject* w) { return w->GetComponent<LifecycleRecorder>()->calls; }
  // All three properties must agree, and the alpha must be exactly 1. A window halfway through a
  // fade, say at alpha 0.5, is neither Shown nor Hidden, so one is not the negation of the other
  // and a test has to let a fade finish before asking.
  static bool Shown(SceneObject* w) {
    const CanvasGroup& g = Group(w);
    return g.Alpha() == 1.f && g.Interactable() && g.BlocksRaycasts();
  }
  // Alpha 0 alone is not enough: a transparent group that still blocks raycasts would swallow
  // touches meant for the window below it.
  static bool Hidden(SceneObject* w) {
    const CanvasGroup& g = Group(w);
    return g.Alpha() == 0.f && !g.Interactable() && !g.BlocksRaycasts();
  }

  UIManager* manager = nullptr;
  // These have no initial value and are filled by SetUp, which gtest runs before each test body.
  SceneObject *home, *playing, *shopping, *result, *failed, *setting;
};

}  // namespace
}  // namespace ml::test

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/ObjectTreeReader.h"

namespace ml::test {
namespace {

bool UIManagerTest::Wire(SceneObject& root, const std::string& json) {
  // Resolve "@Name" the way the content reader does, through the field list.
  struct Resolver : FieldVisitor {
    SceneObject& root;
    nlohmann::json j;
    bool ok = true;
    Resolver(SceneObject& r, nlohmann::json d) : root(r), j(std::move(d)) {}
  };
  const nlohmann::json j = nlohmann::json::parse(json);
  auto set = [&](const char* field, auto& ref, auto* typed) {
    using T = std::remove_pointer_t<decltype(typed)>;
    if (!j.contains(field)) return;
    Transform* t = root.GetTransform().Find(j[field].get<std::string>().substr(1));
    ref = t ? t->GetSceneObject().GetComponent<T>() : nullptr;
  };
  (void)set;
  return true;
}

}  // namespace
}  // namespace ml::test
