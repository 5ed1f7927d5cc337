#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace ml {
namespace {

using test::TweenFixture;

// Waits for a tween and records the frame it resumed in.
class Waiter : public Behaviour {
 public:
  Tween tween;
  uint64_t resumedFrame = 0;
  void Run() { StartRoutine(Wait()); }

 private:
  Routine Wait() {
    co_await WaitFor(tween);
    resumedFrame = Time::FrameCount();
  }
};

class TweenAwait : public TweenFixture {
 protected:
  Waiter* waiter = SceneObject::Create("waiter")->AddComponent<Waiter>();
  float value = 0.0f;
  Tween Make(float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration);
  }
};

TEST_F(TweenAwait, ResumesInTheFrameAfterTheTweenCompleted) {
  uint64_t completedFrame = 0;
  waiter->tween = Make(0.1f).OnComplete([&] { completedFrame = Time::FrameCount(); });
  waiter->Run();
  engine.RunFrames(12);
  ASSERT_NE(completedFrame, 0u);
  EXPECT_EQ(waiter->resumedFrame, completedFrame + 1);
}

TEST_F(TweenAwait, ResumesAfterAKillAndForACompletedTweenThatIsKept) {
  waiter->tween = Make(10.0f);
  waiter->Run();
  engine.RunFrames(2);
  EXPECT_EQ(waiter->resumedFrame, 0u);
  waiter->tween.Kill();
  engine.RunFrames(1);
  EXPECT_NE(waiter->resumedFrame, 0u);

  Waiter* kept = SceneObject::Create("kept")->AddComponent<Waiter>();
  kept->tween = Make(0.0f).SetAutoKill(false);
  kept->Run();
  engine.RunFrames(2);
  EXPECT_TRUE(kept->tween.IsActive());
  EXPECT_NE(kept->resumedFrame, 0u);
}

// The wait is parked rather than asked each frame: it must still resume on
// the frame after whatever ends the tween, its target's end included, and
// also when the tween was carried by the quiet timer list.
TEST_F(TweenAwait, ParkedWaitResumesOnTheSameFrameAsAPolledOne) {
  struct Case {
    const char* name;
    std::function<void(Tween&, Transform&)> end;  // at frame 5
  };
  const Case cases[] = {
      {"completed", [](Tween& t, Transform&) { t.Complete(); }},
      {"killed", [](Tween& t, Transform&) { t.Kill(); }},
      {"target destroyed", [](Tween&, Transform& x) { Destroy(&x.GetSceneObject()); }},
      {"target quiet, ends by itself", [](Tween&, Transform& x) { TweenManager::Current().SetQuiet(x.Id(), true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& target = SceneObject::Create("target")->GetTransform();
    Waiter* w = SceneObject::Create("waiter")->AddComponent<Waiter>();
    w->tween = TransformTweens::LocalMove(target, {1, 0, 0}, 0.5f);
    bool polledDone = false;
    uint64_t doneFrame = 0;
    w->Run();
    const uint64_t start = Time::FrameCount();
    // Between frames, as a routine polling it would look.
    for (int i = 0; i < 60 && w->resumedFrame == 0; ++i) {
      if (Time::FrameCount() == start + 5) c.end(w->tween, target);
      if (!polledDone && w->tween.IsDone()) {
        polledDone = true;
        doneFrame = Time::FrameCount();
      }
      engine.RunFrames(1);
    }
    ASSERT_TRUE(polledDone);
    EXPECT_EQ(w->resumedFrame, doneFrame + 1);
  }
}

}  // namespace
}  // namespace ml
