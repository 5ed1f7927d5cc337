/*
 * Loads the two template windows from the game's content and checks that their references are
 * bound, that they start hidden and that their entrance ends in the right state. A field visitor
 * gathers the references of each component, which the first test requires to be non-null. The
 * other tests spawn a window, check its hidden state, call WindowWillAppear, let time pass and
 * then tap the button, which must ask for a scene reload. Content issues are reported at the end
 * of each test, after everything has been loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/reflect/Diagnostics.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/GameContent.h"
#include "game/ui/widgets/RoundedButton.h"
#include "game/ui/windows/TemplateFailedWindow.h"
#include "game/ui/windows/TemplateResultWindow.h"
#include "tests/game/ui/UiGameFixture.h"

namespace ml::test {
namespace {

// Every reference a component serializes, list items included, with what
// it points at after loading (null when unbound or pointing at nothing).
class ReferenceCollector : public FieldVisitor {
 public:
  // Field name and target in the order visited; list items carry their index, as in "name[0]".
  std::vector<std::pair<std::string, Object*>> refs;
  // The length of each reference list, kept apart because an empty list adds nothing to refs and
  // would go unnoticed there.
  std::vector<std::pair<std::string, size_t>> lists;

  void Visit(std::string_view name, FieldValue value) override { Collect(std::string(name), value); }

 private:
  // A reference is recorded directly. A list of references records its length and then calls this
  // again for each item, which is a plain reference, so the recursion goes one level deep. Other
  // kinds of field are passed over.
  void Collect(const std::string& name, FieldValue value) {
    if (value.kind == FieldKind::Ref) {
      refs.emplace_back(name, value.RefTarget().get(value.ptr));
    } else if (value.kind == FieldKind::List && value.List().elementKind == FieldKind::Ref) {
      const size_t n = value.List().size(value.ptr);
      lists.emplace_back(name, n);
      for (size_t i = 0; i < n; ++i) Collect(name + "[" + std::to_string(i) + "]", value.List().at(value.ptr, i));
    }
  }
};

void ExpectEveryReferenceBound(Component& c) {
  SCOPED_TRACE(std::string(c.TypeName()));
  ReferenceCollector refs;
  c.Fields(refs);
  // Without this a component that exposes no reference would pass, since the loops below would
  // have nothing to check.
  EXPECT_FALSE(refs.refs.empty());
  // Expectations that do not stop the test, so one run names each unbound field instead of only
  // the first.
  for (const auto& [name, target] : refs.refs) EXPECT_NE(target, nullptr) << name;
  for (const auto& [name, size] : refs.lists) EXPECT_GT(size, 0u) << name;
}

// Neither template window has a slot in the window manager: the tests show
// them the way a scene would, straight through their lifecycle.
class TemplateWindowsContentTest : public UiGameTest {
 protected:
  // GoogleTest runs the constructor before SetUp and the test body, so the content is registered
  // before a window is spawned.
  TemplateWindowsContentTest() { RegisterGameContent(); }

  SceneObject* Show(std::string_view prefab) {
    SceneObject* w = Spawn(prefab, &RootCanvas()->GetTransform());
    // Lets the spawned window settle into its hidden starting state, which the tests check before
    // the entrance.
    Frames(2);
    return w;
  }
  void ExpectNoContentIssues() {
    // One failure for each issue, so the test output lists them all.
    for (const auto& issue : runtime.GetAssets().Issues().Issues()) ADD_FAILURE() << issue.ToString();
  }
  static float Height(RectTransform& rt) { return rt.GetRect().height; }
  static float AnchoredY(RectTransform& rt) { return rt.AnchoredPosition().y; }

  EventLog events;
};

TEST_F(TemplateWindowsContentTest, BothWindowsLoadCleanlyWithEveryReferenceBound) {
  for (const char* prefab : {"ui/TemplateResultWindow", "ui/TemplateFailedWindow"}) {
    SCOPED_TRACE(prefab);
    SceneObject* w = Show(prefab);
    ASSERT_NE(w, nullptr);
    std::vector<Component*> behaviours;
    if (auto* r = w->GetComponent<TemplateResultWindow>()) behaviours.push_back(r);
    if (auto* f = w->GetComponent<TemplateFailedWindow>()) behaviours.push_back(f);
    // Each prefab must carry exactly one of the two window types; with its single button the list
    // then grows to 2.
    ASSERT_EQ(behaviours.size(), 1u);
    for (RoundedButton* b : w->GetComponentsInChildren<RoundedButton>()) behaviours.push_back(b);
    EXPECT_EQ(behaviours.size(), 2u) << "one pulsing button per window";
    for (Component* c : behaviours) ExpectEveryReferenceBound(*c);
  }
  ExpectNoContentIssues();
}

TEST_F(TemplateWindowsContentTest, ResultWindowStartsHiddenThenPopsTheTitleWithConfettiAndAPulsingButton) {
  Data().ClearCount = 3;
  SceneObject* w = Show("ui/TemplateResultWindow");
  auto& window = *w->GetComponent<TemplateResultWindow>();
  auto& header = *Find<RectTransform>(w, "SafeArea/Header");
  auto& title = *Find<RectTransform>(w, "SafeArea/TitleImage");
  auto& titleGroup = *Find<CanvasGroup>(w, "SafeArea/TitleImage");
  auto& buttonGroup = *Find<CanvasGroup>(w, "SafeArea/NextLevelButton");
  auto& button = *Find<RoundedButton>(w, "SafeArea/NextLevelButton");
  const std::vector<ParticleSystem*> confetti = {Find<ParticleSystem>(w, "SafeArea/ConfettiLeft"),
                                                 Find<ParticleSystem>(w, "SafeArea/ConfettiRight")};

  EXPECT_EQ(Find<Label>(w, "SafeArea/Header/LevelText")->Text(), "LEVEL4");
  EXPECT_GT(Height(header), 0.f);
  // The header starts shifted by its own full height. The height is checked to be above zero
  // first, because with 0 this comparison would hold without any shift.
  EXPECT_FLOAT_EQ(AnchoredY(header), Height(header));
  EXPECT_EQ(title.GetTransform().LocalScale(), Vec3::Zero());
  EXPECT_FLOAT_EQ(titleGroup.Alpha(), 0.f);
  EXPECT_FLOAT_EQ(buttonGroup.Alpha(), 0.f);
  for (ParticleSystem* ps : confetti) EXPECT_FALSE(ps->IsPlaying());

  // The hidden state is checked before this call, since it starts the entrance that changes all of
  // it.
  window.WindowWillAppear();
  Seconds(0.5f);
  // Looked at halfway, while the burst is in the air; the other parts are checked at one second,
  // when they have settled.
  for (ParticleSystem* ps : confetti) EXPECT_GT(ps->ParticleCount(), 0);
  Seconds(0.5f);
  // The header comes to rest at 0.3 of its height, so a header 200 high would end at 60, within
  // half a unit.
  EXPECT_NEAR(AnchoredY(header), 0.3f * Height(header), 0.5f);
  EXPECT_NEAR(title.GetTransform().LocalScale().x, 1.f, 1e-3f);
  EXPECT_FLOAT_EQ(titleGroup.Alpha(), 1.f);
  EXPECT_FLOAT_EQ(buttonGroup.Alpha(), 1.f);
  EXPECT_TRUE(button.IsAnimating());

  // Tapped only after the entrance, when the button is fully visible and in its final place.
  Tap(CentreOf(*Find<RectTransform>(w, "SafeArea/NextLevelButton")));
  EXPECT_EQ(events.Count(SystemEventType::BeforeMainSceneReload), 1);
  ExpectNoContentIssues();
}

TEST_F(TemplateWindowsContentTest, FailedWindowStartsHiddenThenBouncesTheTitleInAndOffersRetry) {
  SceneObject* w = Show("ui/TemplateFailedWindow");
  auto& window = *w->GetComponent<TemplateFailedWindow>();
  auto& header = *Find<RectTransform>(w, "SafeArea/Header");
  auto& title = *Find<Image>(w, "SafeArea/TitleImage");
  auto& retryGroup = *Find<CanvasGroup>(w, "SafeArea/RetryButton");

  EXPECT_FLOAT_EQ(AnchoredY(header), Height(header));
  // The title starts transparent and at double size, then shrinks to 1 while its colour goes to
  // opaque white.
  EXPECT_EQ(title.GetColor(), Color(0, 0, 0, 0));
  EXPECT_EQ(title.GetTransform().LocalScale(), Vec3::One() * 2.f);
  EXPECT_FLOAT_EQ(retryGroup.Alpha(), 0.f);

  window.WindowWillAppear();
  // The bounce needs longer than the result window's entrance, so the end state is read after 1.3
  // s.
  Seconds(1.3f);
  EXPECT_NEAR(AnchoredY(header), 0.3f * Height(header), 0.5f);
  EXPECT_EQ(title.GetColor(), Color::White());
  EXPECT_NEAR(title.GetTransform().LocalScale().x, 1.f, 1e-3f);
  EXPECT_FLOAT_EQ(retryGroup.Alpha(), 1.f);

  Tap(CentreOf(*Find<RectTransform>(w, "SafeArea/RetryButton")));
  EXPECT_EQ(events.Count(SystemEventType::BeforeMainSceneReload), 1);
  ExpectNoContentIssues();
}

}  // namespace
}  // namespace ml::test
