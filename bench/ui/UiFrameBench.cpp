/*
 * Measures UI frame cost on a headless platform, with a scene built in code. Each benchmark
 * constructs its own PlayingWindow before its loop, so creating the hierarchy and running the
 * first full update stay out of the timing. The loops then time three cases: layout plus a pointer
 * query after the floating texts have moved, layout with nothing moved, and a full update followed
 * by a read of the draw list.
 */
#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiSystem.h"

namespace ml {
namespace {

// Both anchors get the same point, so the element does not stretch with its parent and `size` is
// its whole size.
RectTransform& Element(SceneObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  SceneObject* o = SceneObject::Create(name, &parent->GetTransform());
  RectTransform& rt = RectTransform::Require(*o);
  rt.SetAnchors(anchor, anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  return rt;
}

// The heads-up display of a run: safe area, level label, coin balance with
// icon, a hidden home window with its buttons, and 50 floating money texts.
struct PlayingWindow {
  // Members are constructed in this order and destroyed in reverse, so the UI system starts after
  // the platform and the engine and goes before them.
  HeadlessPlatform platform;
  Engine engine;
  UiSystem ui;
  // Transforms of the floating labels, kept so that the timed loop can move them without a search.
  // The scene objects own them, not this list.
  std::vector<Transform*> texts;

  PlayingWindow() {
    SceneObject* root = SceneObject::Create("UI");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    SceneObject* playing = SceneObject::Create("PlayingWindow", &root->GetTransform());
    RectTransform::Require(*playing).StretchToParent();
    playing->AddComponent<Canvas>();
    playing->AddComponent<CanvasGroup>();
    SceneObject* safe = SceneObject::Create("SafeArea", &playing->GetTransform());
    safe->AddComponent<SafeArea>();
    Element(safe, "Level", {0.5f, 1}, {0, -80}, {400, 100}).GetSceneObject().AddComponent<Label>()->SetText("Level 12");
    RectTransform& coins = Element(safe, "Coins", {1, 1}, {-200, -80}, {320, 100});
    coins.GetSceneObject().AddComponent<Image>();
    Element(&coins.GetSceneObject(), "Icon", {0, 0.5f}, {50, 0}, {80, 80}).GetSceneObject().AddComponent<Image>();
    auto* balance = Element(&coins.GetSceneObject(), "Text", {0.5f, 0.5f}, {30, 0}, {200, 80})
                        .GetSceneObject()
                        .AddComponent<Label>();
    balance->SetAutoSizing(true);
    balance->SetText("1234567");
    SceneObject* home = SceneObject::Create("HomeWindow", &root->GetTransform());
    RectTransform::Require(*home).StretchToParent();
    home->AddComponent<Canvas>();
    auto* homeGroup = home->AddComponent<CanvasGroup>();
    // Hidden through its group rather than deactivated, so its canvas, images and buttons stay in
    // the hierarchy being measured.
    homeGroup->SetAlpha(0);
    homeGroup->SetBlocksRaycasts(false);
    for (int i = 0; i < 3; ++i) {
      // Heights of 180 at steps of 220 leave gaps of 40: the buttons sit at y 300, 520 and 740.
      RectTransform& b = Element(home, "Button", {0.5f, 0}, {0, 300.f + i * 220}, {600, 180});
      b.GetSceneObject().AddComponent<Image>();
      b.GetSceneObject().AddComponent<Button>();
      Element(&b.GetSceneObject(), "Text", {0.5f, 0.5f}, {}, {500, 120})
          .GetSceneObject()
          .AddComponent<Label>()
          ->SetText("Start");
    }
    for (int i = 0; i < 50; ++i) {
      // The remainders scatter the labels in a fixed pattern, the same in every run: number 49
      // lands at (43, 137).
      auto* label = Element(safe, "Gained", {0.5f, 0.5f}, {float(i * 7 % 300), float(i * 13 % 500)}, {300, 90})
                        .GetSceneObject()
                        .AddComponent<Label>();
      label->SetText(std::string("+").append(std::to_string(10 * i)));
      texts.push_back(&label->GetTransform());
    }
    // Does the first-time work here, so that the timed loops start from a window that has already
    // been laid out.
    ui.Update();
  }
};

void BM_PlayingWindowLayoutAndRaycast(benchmark::State& state) {
  PlayingWindow w;
  float t = 0;
  for (auto _ : state) {
    // Floating texts rise every frame, as their tweens move them.
    t += 1;
    // The remainder keeps heights below 600 however many iterations run: a text at 598 goes back
    // to 0.
    for (Transform* text : w.texts) {
      Vec3 p = text->LocalPosition();
      p.y = std::fmod(p.y + 2.f, 600.f);
      text->SetLocalPosition(p);
    }
    w.ui.Layout();
    // The pointer drifts by a hundredth of a unit per iteration, so the query is not repeated at
    // one fixed point.
    benchmark::DoNotOptimize(EventSystem::IsPointerOverUI({540, 960 + t * 0.01f}));
  }
}
BENCHMARK(BM_PlayingWindowLayoutAndRaycast);

// Most frames change nothing in the UI: the layout should cost next to nothing.
void BM_PlayingWindowLayoutUnchanged(benchmark::State& state) {
  PlayingWindow w;
  for (auto _ : state) w.ui.Layout();
}
BENCHMARK(BM_PlayingWindowLayoutUnchanged);

// Nothing moves between iterations, so this is the price of a full update of a still window, not
// of layout alone.
void BM_PlayingWindowDrawList(benchmark::State& state) {
  PlayingWindow w;
  for (auto _ : state) {
    w.ui.Update();
    benchmark::DoNotOptimize(w.ui.DrawList().QuadCount());
  }
}
BENCHMARK(BM_PlayingWindowDrawList);

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
