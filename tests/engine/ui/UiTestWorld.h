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
    engine.AddSystem(FramePhase::Input, [this] { platform.BeginFrameInput(); }, -100);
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
  static RectTransform& Element(SceneObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                                Vec2 pivot, Vec2 position, Vec2 size) {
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

  static RawInput Touch(RawTouchPhase phase, Vec2 at) {
    RawInput in;
    in.touchCount = 1;
    in.touch.phase = phase;
    in.touch.position = at;
    return in;
  }
  // Queues a press at `from`, moves in `steps` frames to `to`, and releases.
  void QueueDrag(Vec2 from, Vec2 to, int steps = 1) {
    platform.QueueInput(Touch(RawTouchPhase::Began, from));
    for (int i = 1; i <= steps; ++i)
      platform.QueueInput(Touch(RawTouchPhase::Moved, from + (to - from) * (float(i) / steps)));
    platform.QueueInput(Touch(RawTouchPhase::Ended, to));
  }
  void Tap(Vec2 at) {
    QueueDrag(at, at, 0);
    engine.RunFrames(2);
  }
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace ml::test
