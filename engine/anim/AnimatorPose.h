#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ml {

class AnimatorController;

// One bone's channels while sources are blended; a weight of 0 means no
// source set that channel.
struct PoseBone {
  Vec3 position;
  Quat rotation = Quat::Identity();
  Vec3 scale = Vec3::One();
  float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
};
using Pose = std::vector<PoseBone>;

// Blends `weight` of a clip sample into `pose` (a running weighted average
// of everything added so far).
void AccumulateClip(Pose& pose, const AnimationClip& clip, const std::vector<int>& trackToBone, float clipTime,
                    float weight);
// Lays `layer` over `result`: each channel moves toward the layer's value by
// the channel's weight times the layer weight.
void LayerOver(Pose& result, const Pose& layer, float layerWeight);

// The bones a controller animates under one animator, their rest pose, and
// which of their channels any clip drives. Channels that some clip drives are
// written every update (the rest value when nothing plays them); bones and
// channels no clip names are left alone.
class AnimatorBinding {
 public:
  void Bind(Transform& root, const AnimatorController& controller);
  void Clear();
  bool IsBound() const { return bound_; }
  size_t BoneCount() const { return bones_.size(); }
  // Bone index of each track of `clip` (-1 where the bone is missing).
  const std::vector<int>& TrackMap(const AnimationClip& clip) const;
  // Rest values with full weight.
  void RestPose(Pose& out) const;
  void EmptyPose(Pose& out) const { out.assign(bones_.size(), PoseBone{}); }
  void Apply(const Pose& pose) const;
  // The transform of a bound bone, by path (null if missing).
  Transform* Bone(std::string_view path) const;

 private:
  struct BoundBone {
    std::string path;
    Ref<Transform> transform;
    PoseBone rest;
    bool position = false, rotation = false, scale = false;
  };
  int BoneIndex(const std::string& path, Transform& root);
  std::vector<BoundBone> bones_;
  // A controller has a handful of clips: a flat list searches faster than
  // a tree.
  struct ClipTracks {
    const AnimationClip* clip;
    std::vector<int> trackToBone;
  };
  std::vector<ClipTracks> trackMaps_;
  bool bound_ = false;
};

}  // namespace ml
