#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace ml::test {

// A headless engine with the animation system installed.
class AnimTest : public ::testing::Test {
 public:
  HeadlessPlatform platform;
  Engine engine;
  AnimationSystem animation;

  void SetUp() override { animation.Install(engine); }

  // A clip holding one bone's Euler rotation from `from` to `to`.
  static std::shared_ptr<AnimationClip> RotationClip(std::string name, std::string bone, Vec3 from, Vec3 to,
                                                     float length = 1, bool loop = true) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->interpolation = CurveInterpolation::Linear;
    BoneTrack& t = clip->Track(bone);
    t.rotation.AddKey(0, from);
    t.rotation.AddKey(length, to);
    clip->Prepare();
    return clip;
  }

  // An object "Model" with one child bone "Arm", and an animator on it.
  Animator* MakeAnimated(std::shared_ptr<AnimatorController> controller) {
    SceneObject* model = SceneObject::Create("Model");
    SceneObject::Create("Arm", &model->GetTransform());
    auto* a = model->AddComponent<Animator>();
    a->SetController(std::move(controller));
    return a;
  }

  static std::string StateName(const Animator& a, int layer = 0) {
    const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(layer);
    for (const auto& s : a.Controller()->layers[layer].states)
      if (s.nameHash == info.nameHash) return s.name;
    return "<none>";
  }
};

}  // namespace ml::test
