/*
 * Plays scripted pointer events into a headless runtime and checks what the input manager reports:
 * phase, positions, drag distances and angles, the UI flag and the touch events. Each pointer
 * helper queues one event and runs one frame, so a call equals one frame of input and the values
 * can be read straight afterwards. Screen positions are in pixels, and the expected drag limit
 * follows from the headless screen's width.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "game/core/InGameEvents.h"
#include "game/player/InputManager.h"

namespace ml {
namespace {

constexpr float EPS = 1e-3f;

// Records the input channel of the event bus.
struct InputEvents final : IEventSubscribable<InputEventType> {
  std::vector<InputEventType> seen;
  // Subscribed for exactly the recorder's lifetime, so it must exist before the first press it is
  // meant to see.
  InputEvents() { InGameEvents::Subscribe(this); }
  ~InputEvents() override { InGameEvents::Dispose(this); }
  void OnTriggerEvent(InputEventType e) override { seen.push_back(e); }
};

// A headless runtime with the input manager, fed one pointer event per frame.
struct Pointer {
  // The platform is chosen before the manager is created, so the manager never exists under a
  // different one.
  explicit Pointer(RuntimePlatform runtime = RuntimePlatform::Desktop) {
    runtime_.Headless()->SetRuntime(runtime);
    manager = SceneObject::Create("InputManager")->AddComponent<InputManager>();
  }
  // The query is static and would outlive the test, along with references to its local variables,
  // so the normal UI lookup is put back.
  ~Pointer() {
    InputManager::SetPointerOverUiQuery([](Vec2 p) { return EventSystem::IsPointerOverUI(p); });
  }

  // The event is queued first so that the frame which follows consumes it.
  void Frame(PointerEventType type, Vec2 at) {
    runtime_.GetPlatform().Pointers().Push({type, at});
    runtime_.RunFrames(1);
  }
  void Idle() { runtime_.RunFrames(1); }
  void Press(Vec2 at) { Frame(PointerEventType::Down, at); }
  void Hold(Vec2 at) { Frame(PointerEventType::Move, at); }
  void Release(Vec2 at) { Frame(PointerEventType::Up, at); }

  Runtime runtime_;
  InputManager* manager = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, EPS);
  EXPECT_NEAR(a.y, b.y, EPS);
  EXPECT_NEAR(a.z, b.z, EPS);
}

// Phase and UI flag are left out on purpose: the phase still reads Ended or Canceled in the frame
// of the reset, and the UI flag is kept after the press.
void ExpectReset(const InputManager& m) {
  EXPECT_FALSE(m.IsPressed());
  for (Vec3 v : {m.FirstTouchPos(), m.PrevTouchPos(), m.CurrentTouchPos(), m.DeltaPosition(), m.InputBasePos(),
                 m.DragDirection(), m.DragDirFromInputPos()})
    ExpectNear(v, Vec3::Zero());
  for (float f :
       {m.DragDistance(), m.DragDisFromPrevPos(), m.DragDisFromInputPos(), m.DragAngle(), m.DragAngleFromInputPos()})
    EXPECT_EQ(f, 0);
}

TEST(InputManager, MousePressDragAndRelease) {
  Pointer p;
  InputEvents events;
  const InputManager& m = *p.manager;
  EXPECT_EQ(m.TouchPhase(), ScreenTouchPhase::None);

  p.Press({100, 200});
  EXPECT_EQ(m.TouchPhase(), ScreenTouchPhase::Began);
  EXPECT_TRUE(m.IsPressed());
  EXPECT_TRUE(m.PressedExceptGui());
  ExpectNear(m.FirstTouchPos(), {100, 200, 0});
  ExpectNear(m.InputBasePos(), {100, 200, 0});
  ExpectNear(m.CurrentTouchPos(), {100, 200, 0});
  EXPECT_EQ(events.seen, std::vector<InputEventType>{InputEventType::BeginTouch});

  // Held without moving: Moved every frame, with no movement.
  p.Hold({100, 200});
  p.Hold({100, 200});
  EXPECT_EQ(m.TouchPhase(), ScreenTouchPhase::Moved);
  ExpectNear(m.DeltaPosition(), Vec3::Zero());

  // A 3-4-5 triangle: 30 across and 40 up give a distance of 50, and atan(30/40) gives 36.87
  // degrees from straight up.
  p.Hold({130, 240});
  ExpectNear(m.PrevTouchPos(), {100, 200, 0});
  ExpectNear(m.DeltaPosition(), {30, 40, 0});
  EXPECT_NEAR(m.DragDistance(), 50, EPS);
  EXPECT_NEAR(m.DragDisFromPrevPos(), 50, EPS);
  ExpectNear(m.DragDirection(), {30, 40, 0});
  EXPECT_NEAR(m.DragAngle(), 36.8699f, EPS);
  p.Hold({140, 240});
  ExpectNear(m.DeltaPosition(), {10, 0, 0});  // since the previous frame, not the press

  // Ended and the cleared values arrive in the same frame, so the drag can no longer be read once
  // the release is seen.
  p.Release({140, 240});
  EXPECT_EQ(m.TouchPhase(), ScreenTouchPhase::Ended);
  ExpectReset(m);
  EXPECT_EQ(events.seen, (std::vector<InputEventType>{InputEventType::BeginTouch, InputEventType::EndTouch}));
  // A further frame without input turns Ended into None and must not send a second EndTouch.
  p.Idle();
  EXPECT_EQ(m.TouchPhase(), ScreenTouchPhase::None);
  ExpectReset(m);
  EXPECT_EQ(events.seen.size(), 2u);
}

// Negative angles wrap into 0 to 360: a drag to the left is 270, not -90, and one up and to the
// left is 315.
TEST(InputManager, AnglesRunClockwiseFromUpTheScreen) {
  const struct {
    Vec2 to;
    float angle;
  } cases[] = {{{0, 10}, 0}, {{10, 0}, 90}, {{0, -10}, 180}, {{-10, 0}, 270}, {{-10, 10}, 315}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    // A fresh manager for each case. The 10 to 14 pixel drags stay well below the maximum
    // distance, so the base remains at the press point and both angles agree.
    Pointer p;
    p.Press({500, 500});
    p.Hold(Vec2{500, 500} + c.to);
    EXPECT_NEAR(p.manager->DragAngle(), c.angle, EPS);
    EXPECT_NEAR(p.manager->DragAngleFromInputPos(), c.angle, EPS);
  }
}

TEST(InputManager, APressThatBeginsOnTheUiStaysOnTheUi) {
  Pointer p;
  std::vector<Vec2> asked;
  // Records each position it is asked about, so the test can check both the answer and how often
  // the question is put.
  InputManager::SetPointerOverUiQuery([&](Vec2 at) {
    asked.push_back(at);
    return at.y > 1500;  // a button along the top of the screen
  });
  p.Press({540, 1700});
  EXPECT_TRUE(p.manager->PressedOnGui());
  EXPECT_FALSE(p.manager->PressedExceptGui());
  p.Hold({540, 900});  // the finger leaves the button
  EXPECT_TRUE(p.manager->IsPressed());
  EXPECT_FALSE(p.manager->PressedExceptGui());
  p.Release({540, 900});
  EXPECT_TRUE(p.manager->PressedOnGui()) << "kept after the press";
  p.Press({540, 300});
  EXPECT_FALSE(p.manager->PressedOnGui());
  EXPECT_TRUE(p.manager->PressedExceptGui());
  // Asked once per press, where it began.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].y, 1700);
  EXPECT_EQ(asked[1].y, 300);
}

// The slack is 15 percent of the width: 1080 * 0.15 = 162.
TEST(InputManager, TheBaseIsPulledAlongAtTheMaximumDistance) {
  Pointer p;  // 1080 pixels wide: 162 pixels of slack
  const InputManager& m = *p.manager;
  EXPECT_NEAR(m.DragMaxDistance(), 162, EPS);
  p.Press({500, 500});
  p.Hold({600, 500});
  ExpectNear(m.InputBasePos(), {500, 500, 0});  // within reach: the base stays
  // The finger is 300 from the base, 138 too far, so the base moves by 138 to 638 and ends up
  // exactly 162 behind.
  p.Hold({800, 500});
  // Measured against the old base in this frame; the base then follows.
  EXPECT_NEAR(m.DragDisFromInputPos(), 300, EPS);
  ExpectNear(m.DragDirFromInputPos(), {300, 0, 0});
  ExpectNear(m.InputBasePos(), {638, 500, 0});
  // The distance is again taken before the base moves: from (638, 500) to (800, 700) is (162,
  // 200). The base then slides along that line until 162 remain, which is why the direction to the
  // finger is unchanged.
  p.Hold({800, 700});
  EXPECT_NEAR(m.DragDisFromInputPos(), std::hypot(162.f, 200.f), EPS);
  EXPECT_NEAR(Vec3::Distance(m.InputBasePos(), m.CurrentTouchPos()), 162, EPS);
  const Vec3 towardsFinger = (m.CurrentTouchPos() - m.InputBasePos()).Normalized();
  ExpectNear(towardsFinger, Vec3(162, 200, 0).Normalized());
}

// Recomputed for a width of 720, the limit would be 108; it has to stay at 162.
TEST(InputManager, MaximumDistanceIsFixedAtCreation) {
  Pointer p;
  p.runtime_.Headless()->SetScreenSize({720, 1280});
  p.runtime_.RunFrames(2);
  EXPECT_NEAR(p.manager->DragMaxDistance(), 162, EPS);
}

TEST(InputManager, TouchScreenFingerHeldStillAndCancelled) {
  for (RuntimePlatform runtime : {RuntimePlatform::Android, RuntimePlatform::IPhone, RuntimePlatform::WebMobile}) {
    SCOPED_TRACE(static_cast<int>(runtime));
    Pointer p(runtime);
    InputEvents events;
    const InputManager& m = *p.manager;
    p.Press({200, 300});
    p.Hold({260, 300});
    ExpectNear(m.DeltaPosition(), {60, 0, 0});
    // A finger held still changes nothing: the last movement is kept.
    p.Idle();
    EXPECT_EQ(m.TouchPhase(), ScreenTouchPhase::Stationary);
    ExpectNear(m.DeltaPosition(), {60, 0, 0});
    ExpectNear(m.DragDirFromInputPos(), {60, 0, 0});
    EXPECT_TRUE(m.IsPressed());

    // A cancel clears the drag just as a release does, but only the Canceled phase tells of it, so
    // a listener waiting for EndTouch hears nothing.
    p.Frame(PointerEventType::Cancel, {260, 300});
    EXPECT_EQ(m.TouchPhase(), ScreenTouchPhase::Canceled);
    ExpectReset(m);
    EXPECT_EQ(events.seen, std::vector<InputEventType>{InputEventType::BeginTouch}) << "no end for a cancel";
  }
}

}  // namespace
}  // namespace ml
