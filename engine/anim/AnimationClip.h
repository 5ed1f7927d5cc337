#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace ml {

enum class CurveInterpolation { Smooth, Linear, Step };

// Keys of one vector channel (a bone's local position, Euler rotation in
// degrees, or scale). Smooth keys get finite-difference tangents; the ends
// of a one-shot clip ease in and out, a looping clip wraps round.
class Vec3Curve {
 public:
  struct Key {
    float time = 0;
    Vec3 value;
    Vec3 tangent;  // filled by Prepare
  };

  void AddKey(float time, Vec3 value);
  bool Empty() const { return keys_.empty(); }
  const std::vector<Key>& Keys() const { return keys_; }
  // Sorts the keys and computes the tangents; a looping curve gets a closing
  // key at `length` equal to its first key unless it has one there.
  void Prepare(float length, bool loop, CurveInterpolation mode);
  // `time` in [0, length]; the caller wraps or clamps.
  Vec3 Evaluate(float time) const;

  // Whether Evaluate gives the same bits at every time (known after
  // Prepare): one key, or equal keys that nothing interpolates away.
  bool IsConstant() const { return constant_; }

 private:
  bool EvaluatesToFirstKey() const;

  std::vector<Key> keys_;
  CurveInterpolation mode_ = CurveInterpolation::Smooth;
  bool constant_ = false;
};

// Rotation keys in the form sampling needs: quaternions made once from the
// authored Euler keys, each on the side of its neighbour so that they
// interpolate the short way (segments turning more than a quarter turn are
// cut into shorter ones first, so authored long turns keep their way).
// Linear keys slerp; smooth keys follow a cubic through finite-difference
// tangents, normalized; step keys hold.
class QuatCurve {
 public:
  struct Key {
    float time = 0;
    Quat value;
    Quat tangent{0, 0, 0, 0};
  };

  // From `euler` once it has been prepared.
  void Build(const Vec3Curve& euler, float length, bool loop, CurveInterpolation mode);
  bool Empty() const { return keys_.empty(); }
  const std::vector<Key>& Keys() const { return keys_; }
  Quat Evaluate(float time) const;

  static constexpr float MAX_SEGMENT_DEGREES = 90.f;

 private:
  std::vector<Key> keys_;
  CurveInterpolation mode_ = CurveInterpolation::Smooth;
};

// The animated channels of one bone, addressed by its path below the
// animator's object ("Body/ArmL"; "" is the animator's own object).
struct BoneTrack {
  std::string path;
  Vec3Curve position;
  Vec3Curve rotation;      // Euler degrees, applied Z, X, Y, as authored
  QuatCurve rotationKeys;  // the same keys for sampling, built by Prepare
  Vec3Curve scale;
  // Filled by AnimationClip::Prepare for a rotation that never changes, so
  // a held pose costs no trigonometry each frame.
  bool rotationConstant = false;
  Quat constantRotation = Quat::Identity();
};

// One bone's sampled channels; unset channels are left to whatever the
// other sources (or the rest pose) give.
struct BoneSample {
  Vec3 position;
  Quat rotation = Quat::Identity();
  Vec3 scale = Vec3::One();
  bool hasPosition = false, hasRotation = false, hasScale = false;
};

// Keyframed transform animation of named child objects ("bones").
class AnimationClip {
 public:
  std::string name;
  float length = 1;
  bool loop = true;
  CurveInterpolation interpolation = CurveInterpolation::Smooth;
  std::vector<BoneTrack> tracks;

  BoneTrack& Track(const std::string& path);
  // Call once all keys are in (the loader does).
  void Prepare();
  // Clip time for a state's normalized time: wrapped when looping, held at
  // the ends otherwise.
  float ClipTime(float normalizedTime) const;
  BoneSample Sample(size_t track, float clipTime) const;
  // Every track sampled at `clipTime`. Every animator playing this clip at
  // the same time in a frame gets one sampling: the answers for the last
  // few times asked are kept (until the next Prepare), so characters in
  // step share it even when others play the clip in between. Not for use
  // from several threads.
  const std::vector<BoneSample>& SampleAll(float clipTime) const;

  static constexpr size_t KEPT_SAMPLINGS = 4;

 private:
  struct Sampling {
    std::vector<BoneSample> samples;
    uint32_t timeBits = 0;
    bool valid = false;
  };
  mutable std::array<Sampling, KEPT_SAMPLINGS> kept_;
  mutable size_t nextKept_ = 0;
};

}  // namespace ml
