#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace ml {
namespace {

using test::TweenFixture;

constexpr float FRAME = 1.0f / 60.0f;

// Plain spins ride the spin list and paused tweens the rest list; a twin
// touched through its handle before every update never stays on a list, so
// it takes the usual update's steps.
class ParkedTweens : public TweenFixture {
 protected:
  Transform& listed = SceneObject::Create("listed")->GetTransform();
  Transform& twin = SceneObject::Create("twin")->GetTransform();

  static Tween Spin(Transform& t, float seconds = 2.5f) {
    return TransformTweens::LocalRotate(t, {0, 360, 0}, seconds, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
  }
};

TEST_F(ParkedTweens, ListedSpinKeepsTheBitsOfTheUsualUpdate) {
  Tween spin = Spin(listed);
  Tween touched = Spin(twin);
  for (int frame = 0; frame < 400; ++frame) {
    touched.Elapsed();
    Step(frame % 5 == 0 ? 1.0f / 47.0f : FRAME);
    ASSERT_EQ(listed.LocalRotation(), twin.LocalRotation()) << "frame " << frame;
  }
  EXPECT_EQ(tweens.ListedSpinCount(), 2u);
  EXPECT_EQ(tweens.AdvancedLastUpdate(), 2u) << "listed spins count as advanced";
  EXPECT_EQ(spin.Elapsed(), touched.Elapsed());
  EXPECT_EQ(spin.CompletedLoops(), touched.CompletedLoops());
  EXPECT_EQ(spin.CompletedLoops(), 2) << "across cycle ends";
}

// A callback in the walk that touches a listed spin, before or after the
// spin's own turn, still sees it stepped exactly once that update.
TEST_F(ParkedTweens, SpinTouchedByACallbackIsSteppedOnce) {
  Transform& early = SceneObject::Create("early")->GetTransform();
  Tween before = Spin(early);
  Tween toucher;
  Tween after;
  float value = 0.0f;
  toucher = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 100.0f).OnUpdate([&] {
    before.Elapsed();
    after.Elapsed();
  });
  after = Spin(listed);
  Tween reference = Spin(twin);
  for (int frame = 0; frame < 300; ++frame) {
    reference.Elapsed();
    Step(FRAME);
    ASSERT_EQ(listed.LocalRotation(), twin.LocalRotation()) << "frame " << frame;
    ASSERT_EQ(early.LocalRotation(), twin.LocalRotation()) << "frame " << frame;
  }
  EXPECT_EQ(after.Elapsed(), reference.Elapsed());
}

TEST_F(ParkedTweens, SpinLeavesTheListWhenControlledOrQuiet) {
  Tween spin = Spin(listed);
  Step(FRAME, 3);
  EXPECT_EQ(tweens.ListedSpinCount(), 1u);
  spin.Pause();
  EXPECT_EQ(tweens.ListedSpinCount(), 0u);
  const Quat paused = listed.LocalRotation();
  Step(FRAME, 5);
  EXPECT_EQ(listed.LocalRotation(), paused);
  EXPECT_EQ(tweens.RestingCount(), 1u);
  EXPECT_EQ(tweens.AdvancedLastUpdate(), 0u);

  EXPECT_EQ(tweens.Play(listed.Id()), 1) << "reached by its target while resting";
  Step(FRAME, 2);
  EXPECT_EQ(tweens.RestingCount(), 0u);
  EXPECT_EQ(tweens.ListedSpinCount(), 1u);
  EXPECT_NEAR(spin.Elapsed(), 5 * FRAME, 1e-5f);

  tweens.SetQuiet(listed.Id(), true);
  EXPECT_EQ(tweens.ListedSpinCount(), 0u);
  EXPECT_EQ(tweens.SleepingCount(), 1u);
  tweens.SetQuiet(listed.Id(), false);
  Step(FRAME, 2);
  EXPECT_EQ(tweens.ListedSpinCount(), 1u);
  EXPECT_EQ(Tweens::KillTweensOf(listed), 1);
  EXPECT_EQ(tweens.ListedSpinCount(), 0u);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A target that ends in the middle of an update, by the callback of a tween
// before its spin's turn, stops the spin at that turn (nothing is written
// to what is gone), and one that ends between updates alike.
TEST_F(ParkedTweens, ListedSpinOfAnEndedTargetDiesSilently) {
  SceneObject* doomed = &listed.GetSceneObject();
  float value = 0.0f;
  Tween killer = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 100.0f);
  bool killed = false;
  Tween spin = Spin(listed).OnKill([&] { killed = true; });
  Tween other = Spin(twin);
  Step(FRAME, 3);
  EXPECT_EQ(tweens.ListedSpinCount(), 2u);
  killer.OnUpdate([&] {
    if (doomed) World::Current().DestroyImmediate(doomed);
    doomed = nullptr;
  });
  Step(FRAME);
  EXPECT_EQ(tweens.ListedSpinCount(), 1u);
  EXPECT_EQ(tweens.ActiveCount(), 2u);
  EXPECT_FALSE(spin.IsActive());
  EXPECT_FALSE(killed);

  World::Current().DestroyImmediate(&twin.GetSceneObject());
  Step(FRAME);
  EXPECT_EQ(tweens.ListedSpinCount(), 0u);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  EXPECT_FALSE(other.IsActive());
}

// Paused tweens whose target goes are killed silently at the next update,
// as from the slots; a kill by target still calls back.
TEST_F(ParkedTweens, RestingTweensEndLikeOthers) {
  bool silentKill = false;
  Tween spin = Spin(listed).OnKill([&] { silentKill = true; });
  Tween move = TransformTweens::LocalMove(twin, {3, 0, 0}, 1.0f).OnKill(Log("killed"));
  Step(FRAME, 2);
  spin.Rewind();
  move.Pause();
  Step(FRAME, 2);
  EXPECT_EQ(tweens.RestingCount(), 2u);
  EXPECT_EQ(listed.LocalRotation(), Quat::Identity());

  World::Current().DestroyImmediate(&listed.GetSceneObject());
  Step(FRAME);
  EXPECT_EQ(tweens.RestingCount(), 1u);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  EXPECT_FALSE(silentKill);

  EXPECT_EQ(Tweens::KillTweensOf(twin), 1);
  EXPECT_EQ(log, std::vector<std::string>{"killed"});
  EXPECT_EQ(tweens.RestingCount(), 0u);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Tweens that come and go around parked ones (the walk's list is compacted
// under them) leave every parked one at its place.
TEST_F(ParkedTweens, ParkedEntriesSurviveCompaction) {
  std::vector<Transform*> spun;
  std::vector<Tween> spins;
  for (int i = 0; i < 6; ++i) {
    spun.push_back(&SceneObject::Create("spun")->GetTransform());
    spins.push_back(Spin(*spun.back(), 1.0f + 0.25f * static_cast<float>(i)));
  }
  Tween reference = Spin(twin, 1.0f);
  float value = 0.0f;
  for (int frame = 0; frame < 240; ++frame) {
    reference.Elapsed();
    if (frame % 7 == 0) Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.05f);
    if (frame == 100) spins[3].Pause();
    if (frame == 130) spins[3].Play();
    Step(FRAME);
    ASSERT_EQ(spun[0]->LocalRotation(), twin.LocalRotation()) << "frame " << frame;
  }
  EXPECT_EQ(tweens.ListedSpinCount(), 7u) << "the reference rejoins the list in each update";
  EXPECT_NEAR(spins[3].Elapsed(true), 210 * FRAME, 1e-4f);
  EXPECT_NEAR(spins[5].Elapsed(true), 240 * FRAME, 1e-4f);
}

}  // namespace
}  // namespace ml
