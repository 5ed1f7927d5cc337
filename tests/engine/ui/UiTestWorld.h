#pragma once
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace ml::test {

// A headless engine with the UI system installed and a 1080 × 1920
// reference canvas; helpers to make elements and to tap the screen.
struct UiTestWorld {
  HeadlessPlatform platform;
  Engine engine;
  UiSystem ui;
  SceneObject* canvas = nullptr;

  explicit UiTestWorld(Vec2 screen = {1080, 1920}) : platform(Options(screen)) {
    RegisterUiComponents();
    engine.AddSystem(
        FramePhase::Input, [this] { platform.BeginFrameInput(); }, -100);
    ui.Install(engine);
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
  }

  static HeadlessPlatform::Options Options(Vec2 screen) {
    HeadlessPlatform::Options o;
    o.screen = screen;
    return o;
  }

  // A child element with anchors, pivot, position and size.
  static RectTransform& Element(SceneObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                Vec2 position, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, &parent->GetTransform());
    RectTransform& rt = RectTransform::Require(*o);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }
  static RectTransform& Centered(SceneObject* parent, const char* name, Vec2 position, Vec2 size) {
    return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  }

  // Screen-space lower-left and upper-right corners after a layout.
  Rect ScreenRect(const RectTransform& rt) {
    ui.Layout();
    Vec3 c[4];
    rt.GetWorldCorners(c);
    return Rect::MinMax({c[0].x, c[0].y}, {c[2].x, c[2].y});
  }

  void Push(PointerEventType type, Vec2 at) { platform.Pointers().Push({type, at}); }
  // A press at `from`, a move in each of `steps` frames to `to`, and the
  // release: one event and one frame each.
  void Drag(Vec2 from, Vec2 to, int steps = 1) {
    Push(PointerEventType::Down, from);
    engine.RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      Push(PointerEventType::Move, from + (to - from) * (float(i) / steps));
      engine.RunFrames(1);
    }
    Push(PointerEventType::Up, to);
    engine.RunFrames(1);
  }
  void Tap(Vec2 at) { Drag(at, at, 0); }
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace ml::test
