#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/anim/AnimatorPose.h"
#include "tests/engine/anim/AnimFixture.h"

namespace ml::test {
namespace {

using BlendTest = AnimTest;

float PitchOf(const Transform& t) {
  float x = t.LocalEulerAngles().x;
  return x > 180 ? x - 360 : x;
}

// Arm held at `pitch` degrees for the whole clip.
std::shared_ptr<AnimationClip> Hold(std::string name, float pitch, std::string bone = "Arm") {
  return AnimTest::RotationClip(std::move(name), std::move(bone), {pitch, 0, 0}, {pitch, 0, 0});
}

TEST_F(BlendTest, CrossFadeBlendsABoneFromSourceToDestination) {
  auto c = std::make_shared<AnimatorController>();
  auto& layer = c->AddLayer();
  layer.AddState("Down", Hold("Down", 0));
  layer.AddState("Up", Hold("Up", 80));
  ASSERT_TRUE(c->Prepare().empty());
  Animator* a = MakeAnimated(c);
  Transform* arm = a->GetTransform().Find("Arm");
  engine.RunFrames(1);
  a->CrossFade("Up", 0.5f);
  engine.RunFrames(15);  // the fade starts, and runs, in the first of these updates
  EXPECT_NEAR(PitchOf(*arm), 40, 0.1f);
  engine.RunFrames(20);
  EXPECT_NEAR(PitchOf(*arm), 80, 1e-3f);
}

TEST_F(BlendTest, ABoneOnlyTheSourceAnimatesFadesBackToItsRestPose) {
  auto c = std::make_shared<AnimatorController>();
  auto& layer = c->AddLayer();
  layer.AddState("Raised", Hold("Raised", 60));
  layer.AddState("Empty");
  ASSERT_TRUE(c->Prepare().empty());
  Animator* a = MakeAnimated(c);
  Transform* arm = a->GetTransform().Find("Arm");
  arm->SetLocalEulerAngles({10, 0, 0});  // rest pose, taken when first bound
  engine.RunFrames(1);
  EXPECT_NEAR(PitchOf(*arm), 60, 1e-3f);
  a->CrossFade("Empty", 0.5f);
  engine.RunFrames(15);
  EXPECT_NEAR(PitchOf(*arm), 35, 0.1f);
  engine.RunFrames(20);
  EXPECT_NEAR(PitchOf(*arm), 10, 1e-3f);
}

TEST_F(BlendTest, UpperLayerOverridesOnlyItsBonesByItsWeight) {
  auto c = std::make_shared<AnimatorController>();
  auto base = std::make_shared<AnimationClip>(*Hold("Base", 10));
  base->Track("Leg").rotation.AddKey(0, {-20, 0, 0});
  base->Prepare();
  c->AddLayer().AddState("Walk", base);
  auto& arms = c->AddLayer("Arms");
  arms.AddState("Carry", Hold("Carry", 80));
  arms.AddState("Free");
  ASSERT_TRUE(c->Prepare().empty());

  SceneObject* model = SceneObject::Create("Model");
  Transform* arm = &SceneObject::Create("Arm", &model->GetTransform())->GetTransform();
  Transform* leg = &SceneObject::Create("Leg", &model->GetTransform())->GetTransform();
  auto* a = model->AddComponent<Animator>();
  a->SetController(c);
  struct Case {
    const char* state;
    float weight, arm;
  };
  for (const Case& k : {Case{"Carry", 1, 80}, Case{"Carry", 0.5f, 45}, Case{"Free", 1, 10}, Case{"Carry", 0, 10}}) {
    SCOPED_TRACE(testing::Message() << k.state << " " << k.weight);
    a->Play(k.state, 1);
    a->SetLayerWeight(1, k.weight);
    engine.RunFrames(1);
    EXPECT_NEAR(PitchOf(*arm), k.arm, 1e-2f);
    EXPECT_NEAR(PitchOf(*leg), -20, 1e-2f) << "the base layer keeps the bones the layer does not name";
  }
}

bool SameBits(const Quat& a, const Quat& b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
         std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z) &&
         std::bit_cast<uint32_t>(a.w) == std::bit_cast<uint32_t>(b.w);
}

bool SameBits(const Vec3& a, const Vec3& b) { return SameBits(Quat{a.x, a.y, a.z, 0}, Quat{b.x, b.y, b.z, 0}); }

// A layer at full weight skips the slerp's trigonometry; the pose must come
// out bit for bit as the slerp gives it, on both of its branches.
TEST(AnimatorPoseLayering, FullWeightRotationMatchesSlerpExactly) {
  const Quat from = Quat::Euler(10, 20, 5);
  const Quat cases[] = {
      from,                                      // equal
      Quat::Euler(10.01f, 20, 5),                // close: the slerp lerps
      Quat::Euler(80, 30, -40),                  // far apart
      Quat{-from.x, -from.y, -from.z, -from.w},  // the other hemisphere
      Quat::Euler(179, 0, 0),
      Quat{0.f, -0.f, 0.f, 1.f},  // a signed zero to keep
  };
  for (const Quat& to : cases) {
    Pose result(1), layer(1);
    result[0].rotation = from;
    layer[0].rotation = to;
    layer[0].rotationWeight = 1;
    LayerOver(result, layer, 1);
    EXPECT_TRUE(SameBits(result[0].rotation, Quat::Slerp(from, to, 1)))
        << to.x << " " << to.y << " " << to.z << " " << to.w;
  }
}

TEST(AnimationClipCurve, ConstantCurvesAreKnownAndSampleAsTheirKey) {
  struct Case {
    const char* name;
    CurveInterpolation mode;
    std::vector<Vec3> values;
    bool constant;
  };
  const std::vector<Case> cases = {
      {"one key", CurveInterpolation::Smooth, {{0, 0, -4}}, true},
      {"equal steps", CurveInterpolation::Step, {{5, -0.f, 1}, {5, -0.f, 1}}, true},
      {"equal lines", CurveInterpolation::Linear, {{30, 0, 0}, {30, 0, 0}}, true},
      {"a line through -0", CurveInterpolation::Linear, {{30, -0.f, 0}, {30, -0.f, 0}}, false},
      {"equal smooth keys", CurveInterpolation::Smooth, {{30, 0, 0}, {30, 0, 0}}, false},
      {"moving", CurveInterpolation::Linear, {{0, 0, 0}, {30, 0, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationClip clip;
    clip.length = 1;
    clip.loop = false;
    clip.interpolation = c.mode;
    for (size_t i = 0; i < c.values.size(); ++i)
      clip.Track("Arm").rotation.AddKey(static_cast<float>(i) * 0.5f, c.values[i]);
    clip.Prepare();
    EXPECT_EQ(clip.tracks[0].rotation.IsConstant(), c.constant);
    // Held poses keep the key's own bits; moving ones follow the quaternion
    // keys, which turn the way the Euler keys do.
    for (float t : {0.f, 0.3f, 0.7f, 1.f}) {
      const Quat euler = Quat::Euler(clip.tracks[0].rotation.Evaluate(t));
      if (c.constant) {
        EXPECT_TRUE(SameBits(clip.Sample(0, t).rotation, euler)) << t;
      } else {
        EXPECT_LT(Quat::Angle(clip.Sample(0, t).rotation, euler), 0.01f) << t;
      }
    }
  }

  // A key added later counts only once the clip is prepared again.
  AnimationClip clip;
  clip.loop = false;
  clip.interpolation = CurveInterpolation::Linear;
  clip.Track("Arm").rotation.AddKey(0, {10, 0, 0});
  clip.Prepare();
  clip.Track("Arm").rotation.AddKey(0.5f, {50, 0, 0});
  EXPECT_FALSE(clip.tracks[0].rotation.IsConstant());
  clip.Prepare();
  EXPECT_NEAR(clip.Sample(0, 0.25f).rotation.EulerAngles().x, 30, 1e-3f);
  EXPECT_FLOAT_EQ(clip.tracks[0].rotation.Evaluate(std::nanf("")).x, 50) << "a NaN time holds the last key";
}

// Animators playing one clip in step share its last sampling; a stale answer
// would freeze or jump every character but the first.
// Rotation keys are sampled as quaternions; a turn of more than half a
// circle between two keys still goes the authored way, and smooth keys
// pass through every key.
TEST(AnimationClipRotationKeys, FollowTheAuthoredTurns) {
  for (const CurveInterpolation mode : {CurveInterpolation::Linear, CurveInterpolation::Smooth}) {
    AnimationClip clip;
    clip.length = 2;
    clip.loop = false;
    clip.interpolation = mode;
    clip.Track("Arm").rotation.AddKey(0, {0, 0, 0});
    clip.Track("Arm").rotation.AddKey(1, {0, 270, 0});
    clip.Track("Arm").rotation.AddKey(2, {20, 270, 10});
    clip.Prepare();
    for (float t : {0.f, 1.f, 2.f})
      EXPECT_LT(Quat::Angle(clip.Sample(0, t).rotation, Quat::Euler(clip.tracks[0].rotation.Evaluate(t))), 0.01f)
          << "key at " << t;
    if (mode == CurveInterpolation::Linear) {
      EXPECT_LT(Quat::Angle(clip.Sample(0, 0.5f).rotation, Quat::Euler(0, 135, 0)), 0.01f) << "the long way round";
    }
    for (float t = 0; t < 1; t += 0.05f)
      EXPECT_LT(Quat::Angle(clip.Sample(0, t).rotation, Quat::Euler(clip.tracks[0].rotation.Evaluate(t))), 8.f) << t;
  }
}

// Characters in step share one sampling even when another time is asked
// for in between.
TEST(AnimationClipSampleAll, SharedByEveryoneAtTheSameTime) {
  AnimationClip clip;
  clip.interpolation = CurveInterpolation::Linear;
  clip.Track("Arm").rotation.AddKey(0, {0, 0, 0});
  clip.Track("Arm").rotation.AddKey(1, {60, 0, 0});
  clip.Prepare();
  const std::vector<BoneSample>* first = &clip.SampleAll(0.25f);
  clip.SampleAll(0.5f);
  EXPECT_EQ(&clip.SampleAll(0.25f), first);
  EXPECT_EQ(clip.SampleAll(0.25f)[0].rotation, clip.Sample(0, 0.25f).rotation);
}

TEST(AnimationClipSampleAll, MatchesSamplePerTrackAndFollowsPrepare) {
  AnimationClip clip;
  clip.length = 1;
  clip.Track("Arm").rotation.AddKey(0, {0, 0, 0});
  clip.Track("Arm").rotation.AddKey(0.5f, {60, 0, 10});
  clip.Track("Body").position.AddKey(0, {0, 1, 0});
  clip.Track("Body").position.AddKey(0.5f, {0, 2, 0});
  clip.Prepare();
  auto matches = [&](float t) {
    const std::vector<BoneSample>& all = clip.SampleAll(t);
    if (all.size() != clip.tracks.size()) return false;
    for (size_t i = 0; i < all.size(); ++i) {
      const BoneSample s = clip.Sample(i, t);
      if (!SameBits(all[i].rotation, s.rotation) || !SameBits(all[i].position, s.position) ||
          all[i].hasRotation != s.hasRotation || all[i].hasPosition != s.hasPosition)
        return false;
    }
    return true;
  };
  for (float t : {0.25f, 0.25f, 0.7f, 0.25f, 0.f, -0.f, 1.f}) EXPECT_TRUE(matches(t)) << t;

  const float before = clip.SampleAll(0.25f)[0].rotation.EulerAngles().x;
  clip.Track("Arm").rotation.AddKey(0.25f, {90, 0, 0});
  clip.Track("Head").rotation.AddKey(0, {5, 0, 0});
  clip.Prepare();
  EXPECT_TRUE(matches(0.25f));
  EXPECT_NE(clip.SampleAll(0.25f)[0].rotation.EulerAngles().x, before);
}

TEST(AnimationClipCurve, InterpolationModesAndLoopSeam) {
  auto curve = [](CurveInterpolation mode, bool loop) {
    Vec3Curve c;
    c.AddKey(0, {0, 0, 0});
    c.AddKey(0.5f, {10, 0, 0});
    c.Prepare(1, loop, mode);
    return c;
  };
  EXPECT_FLOAT_EQ(curve(CurveInterpolation::Linear, false).Evaluate(0.25f).x, 5);
  EXPECT_FLOAT_EQ(curve(CurveInterpolation::Step, false).Evaluate(0.49f).x, 0);
  // A one-shot smooth curve eases out of its first key and holds its last.
  const Vec3Curve once = curve(CurveInterpolation::Smooth, false);
  EXPECT_LT(once.Evaluate(0.05f).x, 0.5f);
  EXPECT_FLOAT_EQ(once.Evaluate(0.9f).x, 10);
  // A looping one returns to its first key at the end of the cycle.
  const Vec3Curve loop = curve(CurveInterpolation::Smooth, true);
  EXPECT_NEAR(loop.Evaluate(1.f).x, 0, 1e-5f);
  EXPECT_NEAR(loop.Evaluate(0.75f).x, 5, 1e-4f);

  AnimationClip clip;
  clip.length = 2;
  clip.loop = true;
  EXPECT_FLOAT_EQ(clip.ClipTime(1.25f), 0.5f);
  clip.loop = false;
  EXPECT_FLOAT_EQ(clip.ClipTime(1.25f), 2.f);
}

}  // namespace
}  // namespace ml::test
