#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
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

}  // namespace
}  // namespace ml
