#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml {
namespace {

class Host : public Behaviour {
 public:
  std::vector<std::string> log;

  Routine Waits() {
    log.push_back("begin");
    co_await NextFrame{};
    log.push_back("frame " + std::to_string(Time::FrameCount()));
    co_await WaitSeconds{0.1f};
    log.push_back("seconds " + std::to_string(Time::FrameCount()));
    co_await Child();
    log.push_back("after child " + std::to_string(Time::FrameCount()));
  }
  Routine Child() {
    log.push_back("child begin");
    co_await NextFrame{};
    log.push_back("child end");
  }
  Routine Forever(int* ticks) {
    for (;;) {
      ++*ticks;
      co_await NextFrame{};
    }
  }
  Routine Instant() {
    log.push_back("instant");
    co_return;
  }
  Routine WithInstantChild() {
    co_await Instant();
    log.push_back("continued");
  }
  // Waits for a nested routine that runs until stopped.
  Routine Parent(std::string name, RoutineHandle* child) {
    co_await Held(child);
    log.push_back(name + " resumed " + std::to_string(Time::FrameCount()));
  }
  Routine Held(RoutineHandle* self) {
    *self = {World::Current().Routines().RunningId()};
    for (;;) co_await NextFrame{};
  }
  Routine StopsAt(uint64_t frame, std::vector<RoutineHandle*> children) {
    while (Time::FrameCount() < frame) co_await NextFrame{};
    for (RoutineHandle* c : children) StopRoutine(*c);
    log.push_back("stopped " + std::to_string(Time::FrameCount()));
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  Engine engine;
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, WaitsResumeInOrder) {
  host->StartRoutine(host->Waits());
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
  engine.RunFrames(12);
  // Started before frame 1: resumes in frame 1, then 0.1 s (6 frames) later, then the
  // nested routine takes one more frame and resumes its parent in that frame.
  EXPECT_EQ(host->log,
            (std::vector<std::string>{"begin", "frame 1", "seconds 7", "child begin", "child end", "after child 8"}));
  EXPECT_EQ(engine.GetWorld().Routines().Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineThatEndsAtOnceDoesNotSuspend) {
  host->StartRoutine(host->WithInstantChild());
  EXPECT_EQ(host->log, (std::vector<std::string>{"instant", "continued"}));
}

TEST_F(RoutineTest, StopsWithDeactivationAndDestructionButNotDisabling) {
  int ticks = 0;
  host->StartRoutine(host->Forever(&ticks));
  engine.RunFrames(2);
  EXPECT_EQ(ticks, 3);
  host->SetEnabled(false);
  engine.RunFrames(2);
  EXPECT_EQ(ticks, 5);  // disabling does not stop routines
  host->GetSceneObject().SetActive(false);
  host->GetSceneObject().SetActive(true);  // reactivation does not bring it back
  engine.RunFrames(2);
  EXPECT_EQ(ticks, 5);

  int other = 0;
  host->StartRoutine(host->Forever(&other));
  Destroy(&host->GetSceneObject());
  engine.RunFrames(3);
  EXPECT_EQ(other, 2);  // one at start, one in the frame of the destruction
}

TEST_F(RoutineTest, StopByHandleAndNoStartOnInactiveObject) {
  int ticks = 0;
  RoutineHandle h = host->StartRoutine(host->Forever(&ticks));
  EXPECT_TRUE(engine.GetWorld().Routines().IsRunning(h));
  host->StopRoutine(h);
  EXPECT_FALSE(engine.GetWorld().Routines().IsRunning(h));
  engine.RunFrames(2);
  EXPECT_EQ(ticks, 1);
  host->GetSceneObject().SetActive(false);
  EXPECT_TRUE(host->StartRoutine(host->Forever(&ticks)).IsNone());
  EXPECT_EQ(ticks, 1);
}

// A routine waiting for a nested one is not asked every frame: it is woken
// when the nested one ends. Stopped from within a later routine's turn, a
// parent walked earlier that frame resumes in the next one and a parent
// walked later resumes in the same frame, as when every routine was asked.
TEST_F(RoutineTest, ParentOfAStoppedChildResumesWhenAWalkOverAllWouldReachIt) {
  RoutineHandle early, late;
  host->StartRoutine(host->Parent("early", &early));
  host->StartRoutine(host->StopsAt(3, {&early, &late}));
  host->StartRoutine(host->Parent("late", &late));
  engine.RunFrames(5);
  EXPECT_EQ(host->log, (std::vector<std::string>{"stopped 3", "late resumed 3", "early resumed 4"}));
  EXPECT_EQ(engine.GetWorld().Routines().Count(), 0u);
}

// Deactivated while its activation is still pending, a host's routines are
// not stopped on the spot; the next frame drops them.
TEST_F(RoutineTest, RoutineOfAHostThatLapsedInAnActivationBatchIsDropped) {
  World& world = engine.GetWorld();
  world.BeginActivationBatch();
  Host* pending = SceneObject::Create("pending")->AddComponent<Host>();
  int ticks = 0;
  const RoutineHandle h = pending->StartRoutine(pending->Forever(&ticks));
  pending->GetSceneObject().SetActive(false);
  world.EndActivationBatch();
  EXPECT_TRUE(world.Routines().IsRunning(h));
  engine.RunFrames(1);
  EXPECT_FALSE(world.Routines().IsRunning(h));
  EXPECT_EQ(ticks, 1);
}

TEST_F(RoutineTest, WaitSecondsFollowsScaledTime) {
  Time::SetTimeScale(0);
  host->StartRoutine(host->Waits());
  engine.RunFrames(30);
  EXPECT_EQ(host->log.size(), 2u);  // next frame passes; the timed wait does not
  Time::SetTimeScale(1);
  engine.RunFrames(6);
  ASSERT_GE(host->log.size(), 3u);
  EXPECT_EQ(host->log[2], "seconds 36");
}

}  // namespace
}  // namespace ml
