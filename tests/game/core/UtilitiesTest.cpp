/*
 * Tests the small helpers of game/core: delayed actions, one-frame triggers, transform and child
 * access, ordinals, layer masks, shuffling and time. Helpers that need objects, frames or a clock
 * use the fixture, which provides a headless engine and one host object. The others are plain
 * tests. Time passes only through RunFrames, at 60 frames a second, and the clock is set by hand,
 * so results do not depend on the machine's speed or date.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/AnimatorExtension.h"
#include "game/core/BehaviourExtensions.h"
#include "game/core/DateTimeUtil.h"
#include "game/core/IntExtensions.h"
#include "game/core/LayerMaskExtensions.h"
#include "game/core/ListExtensions.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/TransformExtensions.h"

namespace ml {
namespace {

class Host : public Behaviour {};

class UtilitiesTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  Engine engine;
  // Members are initialised in order of declaration, so platform and engine already exist when
  // this object is created. Moving it above them would break that.
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
};

TEST_F(UtilitiesTest, ExecWithDelayRunsOnceAfterScaledTimeUnlessTheHostDies) {
  int ran = 0;
  BehaviourExtensions::ExecWithDelay(*host, 0.5f, [&] { ++ran; });
  // 29 frames are about 0.48 s, just short of the delay; the 30th reaches 0.5 s.
  engine.RunFrames(29);
  EXPECT_EQ(ran, 0);
  engine.RunFrames(1);
  EXPECT_EQ(ran, 1);
  // A further second shows that the action does not repeat.
  engine.RunFrames(60);
  EXPECT_EQ(ran, 1);

  BehaviourExtensions::ExecWithDelay(*host, 0.5f, [&] { ++ran; });
  engine.RunFrames(10);
  // The second action still has 20 frames to wait when its host is destroyed, so the count stays
  // at 1.
  Destroy(&host->GetSceneObject());
  engine.RunFrames(60);
  EXPECT_EQ(ran, 1);
}

TEST_F(UtilitiesTest, ExecNextFrameRunsInTheNextFrame) {
  int ran = 0;
  BehaviourExtensions::ExecNextFrame(*host, [&] { ++ran; });
  EXPECT_EQ(ran, 0);
  engine.RunFrames(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(UtilitiesTest, SetTriggerOneFrameClearsAnUnconsumedTrigger) {
  auto* animator = host->GetSceneObject().AddComponent<Animator>();
  AnimatorExtension::SetTriggerOneFrame(*animator, *host, "Happy");
  EXPECT_TRUE(animator->IsTriggerSet("Happy"));
  // Nothing consumes the trigger, so it is the helper's own reset that clears it within this
  // frame.
  engine.RunFrames(1);
  EXPECT_FALSE(animator->IsTriggerSet("Happy"));
  // The reset is harmless when the animator is gone by then.
  AnimatorExtension::SetTriggerOneFrame(*animator, *host, Animator::StringToHash("Happy"));
  DestroyImmediate(animator);
  engine.RunFrames(1);
}

TEST_F(UtilitiesTest, LookYToTargetTurnsAboutTheVerticalAxisOnly) {
  Transform& t = host->GetTransform();
  for (const Vec3 target : {Vec3{3, 10, 3}, Vec3{3, -10, 3}, Vec3{-1, 0.5f, 0}}) {
    // Each target starts from the same heading, so a turn left by the previous one cannot help.
    t.SetRotation(Quat::Identity());
    TransformExtensions::LookYToTarget(t, target);
    const Vec3 f = t.Forward();
    EXPECT_NEAR(f.y, 0, 1e-5f);
    // Dropping the height gives the expected heading: (3, 10, 3) and (3, -10, 3) both become about
    // (0.71, 0, 0.71).
    const Vec3 flat = Vec3(target.x, 0, target.z).Normalized();
    EXPECT_NEAR(f.x, flat.x, 1e-4f);
    EXPECT_NEAR(f.z, flat.z, 1e-4f);
  }
}

TEST_F(UtilitiesTest, AxisSetters) {
  Transform& t = host->GetTransform();
  t.SetLocalRotation(Quat::Euler(0, 0, 75));
  TransformExtensions::SetLocalRotation(t, TransformExtensions::ParamType::Z, 30);
  // The angle replaces the old one: 75 becomes 30, not 105.
  EXPECT_TRUE(Quat::SameRotation(t.LocalRotation(), Quat::Euler(0, 0, 30)));
  t.SetLocalScale({1, 2, 3});
  // The value 3 matches no axis, so the scale must stay as it is.
  TransformExtensions::SetScale(t, static_cast<TransformExtensions::ParamType>(3), 9);
  EXPECT_EQ(t.LocalScale(), Vec3(1, 2, 3));
  TransformExtensions::SetScale(t, TransformExtensions::ParamType::Y, 9);
  EXPECT_EQ(t.LocalScale(), Vec3(1, 9, 3));
  TransformExtensions::SetPosition(t, TransformExtensions::ParamType::X, 4);
  EXPECT_FLOAT_EQ(t.Position().x, 4);
}

TEST_F(UtilitiesTest, ActiveChildrenUseTheirOwnFlag) {
  Transform& t = host->GetTransform();
  auto* a = SceneObject::Create("a", &t);
  auto* b = SceneObject::Create("b", &t);
  a->SetActive(false);
  b->SetActive(false);
  EXPECT_TRUE(TransformExtensions::GetActiveChilds(t).empty());
  EXPECT_EQ(TransformExtensions::GetFirstActiveChild(t), nullptr);
  b->SetActive(true);
  host->GetSceneObject().SetActive(false);  // the parent's state does not matter
  EXPECT_EQ(TransformExtensions::GetActiveChildCount(t), 1);
  // The index counts active children only: b is the second child but the first active one.
  EXPECT_EQ(TransformExtensions::GetActiveChild(t, 0), &b->GetTransform());
  EXPECT_EQ(TransformExtensions::GetFirstActiveChild(t), &b->GetTransform());
}

TEST(IntExtensionsTest, OrdinalNumbers) {
  const std::vector<std::pair<int, const char*>> cases = {
      {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},   {11, "11th"},   {12, "12th"},
      {13, "13th"},   {21, "21st"},   {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111st"},
      {112, "112nd"}, {113, "113rd"}, {0, "0th"},   {-1, "-1th"}, {-2, "-2th"},   {-11, "-11th"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(IntExtensions::ToOrdinalNumString(v), text) << v;
}

TEST(LayerMaskExtensionsTest, ContainsTakesTheLayerModulo32) {
  // 32 modulo 32 is 0, and mask 1 has bit 0 set.
  EXPECT_TRUE(LayerMaskExtensions::Contains(1, 32));
  EXPECT_TRUE(LayerMaskExtensions::Contains(1 << 9, 9));
  EXPECT_FALSE(LayerMaskExtensions::Contains(1 << 9, 8));
  // Bit 31 is the sign bit, so the mask is negative here and must still match.
  EXPECT_TRUE(LayerMaskExtensions::Contains(static_cast<int32_t>(0x80000000u), 31));
}

TEST(ListExtensionsTest, ShuffleDrawsFromTheBackAndSwapsPairsHalfTheTime) {
  Random::InitState(1234);
  int swapped = 0;
  for (int i = 0; i < 4000; ++i) {
    std::vector<int> v{1, 2};
    ListExtensions::Shuffle(v);
    swapped += v[0] == 2;
  }
  // Two elements take one draw from 0 and 1, where 0 swaps and 1 keeps the order. About 2000 of
  // 4000 runs should swap, and the tolerance allows 160 either way.
  EXPECT_NEAR(swapped / 4000.0, 0.5, 0.04);

  // Same draws as the documented loop: j in [0, i + 1) for i from the back.
  Random::InitState(99);
  std::vector<int> v{0, 1, 2, 3, 4};
  ListExtensions::Shuffle(v);
  // The same seed replays the same numbers, so the loop below must arrive at the identical order.
  Random::InitState(99);
  std::vector<int> w{0, 1, 2, 3, 4};
  // Five elements take four draws, the first from 0 to 4 and the last from 0 to 1. Another draw
  // order or range in Shuffle would change results for a given seed.
  for (int i = 4; i >= 1; --i) std::swap(w[static_cast<size_t>(i)], w[static_cast<size_t>(Random::Range(0, i + 1))]);
  EXPECT_EQ(v, w);

  // 0 or 1 elements draw no numbers.
  Random::InitState(5);
  const auto before = Random::GetState();
  std::vector<int> one{7};
  ListExtensions::Shuffle(one);
  const auto after = Random::GetState();
  // An unchanged generator state shows that no number was drawn, so short lists do not shift later
  // random results.
  EXPECT_EQ(before.s0, after.s0);
  EXPECT_EQ(before.s3, after.s3);
}

TEST_F(UtilitiesTest, LayerRecursivelyAndUnixTime) {
  auto* child = SceneObject::Create("c", &host->GetTransform());
  auto* grandChild = SceneObject::Create("g", &child->GetTransform());
  SceneObjectExtensions::SetLayerRecursively(host->GetSceneObject(), 9);
  EXPECT_EQ(host->GetSceneObject().Layer(), 9);
  EXPECT_EQ(grandChild->Layer(), 9);
  platform.SetUtcNow(1700000000);
  EXPECT_EQ(DateTimeUtil::GetCurrentUnixTime(), 1700000000);
  EXPECT_EQ(DateTimeUtil::GetDiffSecInUnixTime(10, 25), 15);
  // The order of the arguments does not matter; the result is the distance between the two times.
  EXPECT_EQ(DateTimeUtil::GetDiffSecInUnixTime(25, 10), 15);
  // 4294967296 lies above the largest signed 32-bit number, 2147483647, at which the result must
  // stop.
  platform.SetUtcNow(int64_t{1} << 32);  // in 2106
  EXPECT_EQ(DateTimeUtil::GetCurrentUnixTime(), 2147483647) << "a late clock stops, it does not wrap to 1901";
}

}  // namespace
}  // namespace ml
