#include <memory>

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
