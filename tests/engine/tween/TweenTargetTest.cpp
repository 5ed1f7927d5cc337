/*
 * Checks how tweens relate to the object they animate: where each transform tween ends, how one
 * call can kill, pause, play or rewind by target, and what happens when the target is destroyed.
 * Cases set up tweens through TransformTweens or Tweens, advance time with Step or whole engine
 * frames, then read the transform, the handles, the manager's counts and the callback log. Whole
 * frames are used where deferred destruction matters, because Step moves only the tween manager.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace ml {
namespace {

using test::TweenFixture;
using Strings = std::vector<std::string>;

// A fresh parentless object for each test, so world and local values agree until a test gives it a
// parent.
class TweenTargets : public TweenFixture {
 protected:
  SceneObject* object = SceneObject::Create("box");
  Transform& transform = object->GetTransform();
};

// Under a moved, turned and scaled parent, so that a world tween writing the
// local value (or the other way round) lands somewhere else.
TEST_F(TweenTargets, EachTransformTweenEndsOnItsOwnSpace) {
  SceneObject* parent = SceneObject::Create("parent");
  parent->GetTransform().SetLocalPosition({3, -1, 2});
  parent->GetTransform().SetLocalRotation(Quat::Euler(10, 40, 25));
  parent->GetTransform().SetLocalScale({2, 2, 2});
  transform.SetParent(&parent->GetTransform(), false);

  const Vec3 to{1, 2, -3};
  const Quat turn = Quat::Euler(20, -35, 50);
  struct Case {
    const char* name;
    std::function<Tween()> start;
    std::function<bool()> reached;
  };
  Transform& t = transform;
  // The lambdas hold references to t, to and turn, so the table must not outlive this test body.
  // Each pair starts one tween and checks the space that tween is meant to write.
  const std::vector<Case> cases = {
      {"Move", [&] { return TransformTweens::Move(t, to, 1.0f); }, [&] { return t.Position() == to; }},
      {"LocalMove", [&] { return TransformTweens::LocalMove(t, to, 1.0f); }, [&] { return t.LocalPosition() == to; }},
      {"Scale", [&] { return TransformTweens::Scale(t, to, 1.0f); }, [&] { return t.LocalScale() == to; }},
      {"Rotate", [&] { return TransformTweens::Rotate(t, turn.EulerAngles(), 1.0f); },
       [&] { return t.Rotation() == turn; }},
      {"LocalRotate", [&] { return TransformTweens::LocalRotate(t, turn.EulerAngles(), 1.0f); },
       [&] { return t.LocalRotation() == turn; }},
      {"RotateQuaternion", [&] { return TransformTweens::RotateQuaternion(t, turn, 1.0f); },
       [&] { return t.Rotation() == turn; }},
      {"LocalRotateQuaternion", [&] { return TransformTweens::LocalRotateQuaternion(t, turn, 1.0f); },
       [&] { return t.LocalRotation() == turn; }},
      {"Path",
       [&] {
         // The last waypoint equals the common goal, so a path is judged by the same end point as
         // a plain move.
         return TransformTweens::Path(t, {Vec3{0, 5, 0}, to}, 1.0f);
       },
       [&] { return t.Position() == to; }},
      {"LocalPath",
       [&] {
         return TransformTweens::LocalPath(t, {Vec3{0, 5, 0}, to}, 1.0f);
       },
       [&] { return t.LocalPosition() == to; }},
  };
  // Resetting the local values keeps a case from starting on the goal an earlier one reached,
  // where it would pass without moving anything.
  for (const Case& c : cases) {
    t.SetLocalPosition({});
    t.SetLocalRotation(Quat::Identity());
    t.SetLocalScale({1, 1, 1});
    c.start();
    // Two halves add up to exactly 1.0, the full duration, so the tween completes and is
    // auto-killed, which leaves the target with nothing tweening.
    Step(0.5f, 2);
    EXPECT_TRUE(c.reached()) << c.name;
    EXPECT_FALSE(tweens.IsTweening(t)) << c.name;
  }
}

TEST_F(TweenTargets, KillByTargetKillsOnlyThatTargetsTweens) {
  SceneObject* other = SceneObject::Create("other");
  Tween a = TransformTweens::Move(transform, {1, 0, 0}, 1.0f);
  Tween b = TransformTweens::Scale(transform, 2.0f, 1.0f).OnComplete(Log("complete"));
  Tween c = TransformTweens::Move(other->GetTransform(), {1, 0, 0}, 1.0f);
  EXPECT_TRUE(tweens.IsTweening(transform));
  // The count covers a and b. A plain kill skips completion, so b's callback stays out of the log.
  EXPECT_EQ(tweens.Kill(transform), 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_FALSE(tweens.IsTweening(transform));
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenTargets, KillByTargetWithCompleteFinishesThem) {
  TransformTweens::LocalMove(transform, {0, 2, 0}, 1.0f).OnComplete(Log("complete"));
  // No update has run yet, so the end value and the completion callback both come from this call
  // alone.
  Tweens::KillTweensOf(transform, true);
  EXPECT_EQ(transform.LocalPosition(), (Vec3{0, 2, 0}));
  EXPECT_EQ(log, Strings{"complete"});
}

TEST_F(TweenTargets, ADestroyedTargetKillsTheTweenSilently) {
  Tween t = TransformTweens::Move(transform, {4, 0, 0}, 0.5f)
                .OnUpdate(Log("update"))
                .OnComplete(Log("complete"))
                .OnKill(Log("kill"));
  engine.RunFrames(3);
  Destroy(object);
  engine.RunFrames(1);  // the object lives to the end of this frame, and so does its tween
  // Drops what was logged while the object was still alive, so that anything found later, a kill
  // callback included, was fired after its end.
  log.clear();
  // Sixty frames run well past the tween's half second, so a surviving tween would have had time
  // to log its completion.
  engine.RunFrames(60);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTargets, AnyTweenCanTakeATargetAndPausedOnesDieWithItToo) {
  float v = 0.0f;
  // The getter and setter name no object, so SetTarget is what ties this tween's life to the box.
  Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetTarget(*object).Pause();
  DestroyImmediate(object);
  EXPECT_FALSE(t.IsActive());  // reads gone at once
  // Playing through a handle whose target is gone must not revive the tween: v stays at 0 in the
  // step that follows.
  t.Play();
  Step(0.5f);
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTargets, RewindByTargetRestoresTheRestValueSoPulsesNeverCompound) {
  // A pulse to 1.2x and back, retriggered halfway each time.
  for (int hit = 0; hit < 3; ++hit) {
    // Without this, the next pulse would take an enlarged scale as its start and settle there.
    // Rewinding restores the old start and pauses the older pulse, so the two don't both write the
    // scale.
    tweens.Rewind(transform);
    TransformTweens::Scale(transform, transform.LocalScale() * 1.2f, 0.15f).SetLoops(4, LoopType::Yoyo);
    engine.RunFrames(10);
  }
  // An even number of yoyo cycles ends at the start value, and the four cycles take 0.6 s in all,
  // so the last pulse is over by then.
  engine.RunFrames(60);
  EXPECT_EQ(transform.LocalScale(), Vec3::One());
}

TEST_F(TweenTargets, PauseAndPlayByTarget) {
  TransformTweens::MoveX(transform, 1.0f, 1.0f).SetEase(Ease::Linear);
  Step(0.25f);
  // Returns how many tweens it paused. The quarter second that follows is not made up later: x
  // goes on from 0.25 to 0.5 after Play.
  EXPECT_EQ(tweens.Pause(transform.Id()), 1);
  Step(0.25f);
  EXPECT_FLOAT_EQ(transform.Position().x, 0.25f);
  // With true only playing tweens count; without it a paused one counts as well.
  EXPECT_FALSE(tweens.IsTweening(transform, true));
  EXPECT_TRUE(tweens.IsTweening(transform));
  EXPECT_EQ(tweens.Play(transform.Id()), 1);
  Step(0.25f);
  EXPECT_FLOAT_EQ(transform.Position().x, 0.5f);
}

TEST_F(TweenTargets, KillAllAndKillById) {
  float v = 0.0f;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetId(7);
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetId(8);
  TransformTweens::Move(transform, {1, 1, 1}, 1.0f);
  // Takes only the tween with id 7. The one with id 8 and the move remain, and KillAll then
  // reports those two.
  EXPECT_EQ(tweens.KillById(7), 1);
  EXPECT_EQ(tweens.ActiveCount(), 2u);
  EXPECT_EQ(tweens.KillAll(), 2);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace ml
