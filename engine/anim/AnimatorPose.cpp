/*
 * Turns sampled clips into bone transforms. AnimatorBinding::Bind resolves the clip tracks of a
 * controller to bone indices and records rest values; poses are then vectors parallel to that bone
 * list. AccumulateClip averages weighted samples into a pose, LayerOver lays one pose over
 * another, and Apply writes the result to the transforms. Poses and track maps hold plain indices,
 * so they fit only the Bind that produced them.
 */
#include "engine/anim/AnimatorPose.h"

#include <algorithm>

#include "engine/anim/AnimatorController.h"

namespace ml {
namespace {

// A running weighted average: the first source replaces the value outright, later ones pull it by
// their share of the total. Adding weight 0.25 and then 0.75 lerps by 0.75 / 1.0, so the order of
// sources does not matter for vectors.
template <class T, class Lerp>
void Blend(T& value, float& weight, const T& add, float addWeight, Lerp lerp) {
  if (addWeight <= 0) return;
  if (weight <= 0) {
    value = add;
  } else {
    value = lerp(value, add, addWeight / (weight + addWeight));
  }
  weight += addWeight;
}

Vec3 LerpVec(const Vec3& a, const Vec3& b, float t) { return Vec3::LerpUnclamped(a, b, t); }
Quat SlerpQuat(const Quat& a, const Quat& b, float t) { return Quat::Slerp(a, b, t); }

// Quat::Slerp(a, b, 1) without the trigonometry: at the end both of its
// branches weigh `a` by exactly 0 and the hemisphere-matched `b` by exactly
// 1, so the same sums and normalisation give the same bits. A layer at full
// weight takes this path for every bone, every frame.
Quat SlerpToEnd(const Quat& a, Quat b) {
  if (Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  // The products with 0 stay because dropping them could flip the sign of a zero and so change the
  // bits.
  return Quat{a.x * 0.f + b.x, a.y * 0.f + b.y, a.z * 0.f + b.z, a.w * 0.f + b.w}.Normalized();
}

// TrackMap returns this very object for an unknown clip, and Bind compares addresses, so a mapped
// clip without tracks still counts as known.
const std::vector<int> NO_TRACKS;

}  // namespace

void AccumulateClip(Pose& pose, const AnimationClip& clip, const std::vector<int>& trackToBone, float clipTime,
                    float weight) {
  const std::vector<BoneSample>& samples = clip.SampleAll(clipTime);
  const size_t n = std::min(trackToBone.size(), samples.size());
  for (size_t i = 0; i < n; ++i) {
    const int b = trackToBone[i];
    // The track's bone was not found at bind time.
    if (b < 0) continue;
    const BoneSample& s = samples[i];
    PoseBone& p = pose[b];
    if (s.hasPosition) Blend(p.position, p.positionWeight, s.position, weight, LerpVec);
    if (s.hasRotation) Blend(p.rotation, p.rotationWeight, s.rotation, weight, SlerpQuat);
    if (s.hasScale) Blend(p.scale, p.scaleWeight, s.scale, weight, LerpVec);
  }
}

// Channel weights are capped at 1 before the layer weight applies: a channel at 0.5 under a layer
// at 0.5 moves a quarter of the way. Channels with weight 0 keep what lies below.
void LayerOver(Pose& result, const Pose& layer, float layerWeight) {
  const size_t n = std::min(result.size(), layer.size());
  for (size_t i = 0; i < n; ++i) {
    const PoseBone& l = layer[i];
    PoseBone& r = result[i];
    if (l.positionWeight > 0)
      r.position = Vec3::LerpUnclamped(r.position, l.position, std::min(1.f, l.positionWeight) * layerWeight);
    if (l.rotationWeight > 0) {
      const float t = std::min(1.f, l.rotationWeight) * layerWeight;
      r.rotation = t >= 1 ? SlerpToEnd(r.rotation, l.rotation) : Quat::Slerp(r.rotation, l.rotation, t);
    }
    if (l.scaleWeight > 0) r.scale = Vec3::LerpUnclamped(r.scale, l.scale, std::min(1.f, l.scaleWeight) * layerWeight);
  }
}

// Finds or adds the bone for a path; an empty path means the root. Tracks sharing a path share one
// entry, and the rest pose is whatever the transform holds when the entry is made.
int AnimatorBinding::BoneIndex(const std::string& path, Transform& root) {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].path == path) return static_cast<int>(i);
  Transform* t = path.empty() ? &root : root.Find(path);
  if (!t) return -1;
  BoundBone b;
  b.path = path;
  b.transform = t;
  b.rest.position = t->LocalPosition();
  b.rest.rotation = t->LocalRotation();
  b.rest.scale = t->LocalScale();
  b.rest.positionWeight = b.rest.rotationWeight = b.rest.scaleWeight = 1;
  bones_.push_back(std::move(b));
  return static_cast<int>(bones_.size() - 1);
}

void AnimatorBinding::Bind(Transform& root, const AnimatorController& controller) {
  Clear();
  for (const auto& layer : controller.layers) {
    for (const auto& state : layer.states) {
      // States may share a clip, which needs mapping only once.
      if (!state.clip || &TrackMap(*state.clip) != &NO_TRACKS) continue;
      std::vector<int> map;
      for (const auto& track : state.clip->tracks) {
        const int b = BoneIndex(track.path, root);
        // Missing bones are stored as -1 too, which keeps the map parallel to the clip's tracks.
        map.push_back(b);
        if (b < 0) continue;
        bones_[b].position |= !track.position.Empty();
        bones_[b].rotation |= !track.rotation.Empty();
        bones_[b].scale |= !track.scale.Empty();
      }
      trackMaps_.push_back({state.clip.get(), std::move(map)});
    }
  }
  bound_ = true;
}

void AnimatorBinding::Clear() {
  bones_.clear();
  trackMaps_.clear();
  bound_ = false;
}

const std::vector<int>& AnimatorBinding::TrackMap(const AnimationClip& clip) const {
  for (const ClipTracks& t : trackMaps_)
    if (t.clip == &clip) return t.trackToBone;
  return NO_TRACKS;
}

void AnimatorBinding::RestPose(Pose& out) const {
  out.resize(bones_.size());
  for (size_t i = 0; i < bones_.size(); ++i) out[i] = bones_[i].rest;
}

// Writes only channels that some clip drives and ignores the pose's weights, so the pose must
// already hold usable values throughout.
void AnimatorBinding::Apply(const Pose& pose) const {
  const size_t n = std::min(pose.size(), bones_.size());
  for (size_t i = 0; i < n; ++i) {
    const BoundBone& b = bones_[i];
    Transform* t = b.transform.Get();
    if (!t) continue;
    const PoseBone& p = pose[i];
    if (b.position && b.rotation) {
      t->SetLocalPositionAndRotation(p.position, p.rotation);
    } else if (b.position) {
      t->SetLocalPosition(p.position);
    } else if (b.rotation) {
      t->SetLocalRotation(p.rotation);
    }
    if (b.scale) t->SetLocalScale(p.scale);
  }
}

Transform* AnimatorBinding::Bone(std::string_view path) const {
  for (const auto& b : bones_)
    if (b.path == path) return b.transform.Get();
  return nullptr;
}

}  // namespace ml
