/*
 * Turns authored keys into bone poses. Keys are added to a clip's tracks, then Prepare sorts them,
 * computes tangents and builds quaternion keys from the Euler ones; only after that do the
 * sampling methods give meaningful results. ClipTime converts a normalized time into the clip time
 * that Sample and SampleAll take. Keys added later need another Prepare, which also drops the
 * samplings kept by SampleAll.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/BitCast.h"

namespace ml {
namespace {

// Cubic Hermite segment. Tangents are slopes per second, hence the factor `span`. Halfway, at u =
// 0.5, the weights are 0.5 for both values and 0.125 and -0.125 for the tangents. Needs a.time <
// b.time, or the division fails.
Vec3 Hermite(const Vec3Curve::Key& a, const Vec3Curve::Key& b, float t) {
  const float span = b.time - a.time;
  const float u = (t - a.time) / span;
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
  const float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  return a.value * h00 + a.tangent * (h10 * span) + b.value * h01 + b.tangent * (h11 * span);
}

// Unlike ==, this tells -0 from +0 and accepts two NaNs with the same bits.
bool SameBits(const Vec3& a, const Vec3& b) {
  return bit_cast<uint32_t>(a.x) == bit_cast<uint32_t>(b.x) && bit_cast<uint32_t>(a.y) == bit_cast<uint32_t>(b.y) &&
         bit_cast<uint32_t>(a.z) == bit_cast<uint32_t>(b.z);
}

// a + (a - a) * u gives back a for finite values other than -0.
bool SurvivesLerp(float v) { return std::isfinite(v) && !(v == 0 && std::signbit(v)); }

}  // namespace

void Vec3Curve::AddKey(float time, Vec3 value) {
  keys_.push_back({time, value, {}});
  constant_ = false;  // until prepared again
}

void Vec3Curve::Prepare(float length, bool loop, CurveInterpolation mode) {
  mode_ = mode;
  // Stable, so keys sharing a time stay in the order they were added. Between the curve's ends,
  // the last of them starts the next segment, which makes a jump possible.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  if (keys_.empty()) return;
  // With length 0.6 and keys at 0 and 0.3, a third key is added at 0.6. Preparing again at the
  // same length finds it and adds none.
  if (loop && keys_.size() > 1 && keys_.back().time < length - 1e-5f)
    keys_.push_back({length, keys_.front().value, {}});
  const size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    if (n < 2 || mode != CurveInterpolation::Smooth) {
      keys_[i].tangent = Vec3::Zero();
      continue;
    }
    const bool first = i == 0, last = i == n - 1;
    if (!loop && (first || last)) {
      keys_[i].tangent = Vec3::Zero();
      continue;
    }
    // A looping curve's first and last keys are the same point: both take
    // the slope across the seam.
    Key prev = first ? keys_[n - 2] : keys_[i - 1];
    // Neighbours across the seam are moved by one length to keep times increasing. With keys at 0,
    // 0.3 and 0.6 and length 0.6, the first key's predecessor is the one at 0.3, moved to -0.3, so
    // dt is 0.6.
    Key next = last ? keys_[1] : keys_[i + 1];
    if (first) prev.time -= length;
    if (last) next.time += length;
    const float dt = next.time - prev.time;
    // Neighbours at practically the same time give a flat tangent instead of a division by zero.
    keys_[i].tangent = dt > 1e-6f ? (next.value - prev.value) / dt : Vec3::Zero();
  }
  // Has to come last, since it reads the final keys and the mode.
  constant_ = EvaluatesToFirstKey();
}

// Smooth keys of equal value still go through the Hermite sums, which need
// not round back to the key, so only steps and lines qualify beyond one key.
bool Vec3Curve::EvaluatesToFirstKey() const {
  if (keys_.size() == 1) return true;
  if (mode_ == CurveInterpolation::Smooth) return false;
  const Vec3& first = keys_.front().value;
  for (const Key& k : keys_)
    if (!SameBits(k.value, first)) return false;
  return mode_ == CurveInterpolation::Step || (SurvivesLerp(first.x) && SurvivesLerp(first.y) && SurvivesLerp(first.z));
}

Vec3 Vec3Curve::Evaluate(float time) const {
  if (keys_.empty()) return {};
  if (time <= keys_.front().time) return keys_.front().value;
  if (!(time < keys_.back().time)) return keys_.back().value;  // NaN too
  // Finds the first key later than `time`. The two checks above rule out both ends of the list, so
  // the key before it exists and the segment's span is above zero.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  switch (mode_) {
    case CurveInterpolation::Step: return a.value;
    case CurveInterpolation::Linear: return Vec3::LerpUnclamped(a.value, b.value, (time - a.time) / (b.time - a.time));
    case CurveInterpolation::Smooth: break;
  }
  return Hermite(a, b, time);
}

namespace {

Quat Add(const Quat& a, const Quat& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Quat Scaled(const Quat& a, float k) { return {a.x * k, a.y * k, a.z * k, a.w * k}; }
// `q` or -q, whichever lies on the side of `near`.
Quat Beside(const Quat& q, const Quat& near) { return Quat::Dot(q, near) < 0 ? Scaled(q, -1.f) : q; }

// The largest change on a single Euler axis in degrees, not the angle between the two
// orientations.
float LargestTurn(const Vec3& a, const Vec3& b) {
  return std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(b.z - a.z)});
}

}  // namespace

void QuatCurve::Build(const Vec3Curve& euler, float length, bool loop, CurveInterpolation mode) {
  mode_ = mode;
  keys_.clear();
  const auto& src = euler.Keys();
  for (size_t i = 0; i < src.size(); ++i) {
    if (i > 0 && mode != CurveInterpolation::Step) {
      // Long turns are cut into pieces the short way can follow.
      const float turn = LargestTurn(src[i - 1].value, src[i].value);
      // A turn of 360 degrees gives 4 pieces and so 3 extra keys; one of 90 or less gives none. An
      // infinite or NaN turn must not reach the integer cast and counts as one piece.
      const int pieces = std::isfinite(turn) ? static_cast<int>(std::ceil(turn / MAX_SEGMENT_DEGREES)) : 1;
      for (int p = 1; p < std::min(pieces, 64); ++p) {
        const float t = src[i - 1].time + (src[i].time - src[i - 1].time) * static_cast<float>(p) / pieces;
        // Taken from the Euler curve itself, so in Smooth mode the extra keys follow its easing.
        // This is why `euler` must be prepared first.
        keys_.push_back({t, Quat::Euler(euler.Evaluate(t)), {0, 0, 0, 0}});
      }
    }
    keys_.push_back({src[i].time, Quat::Euler(src[i].value), {0, 0, 0, 0}});
  }
  // q and -q are the same rotation, but blending between opposite signs takes the long way. Going
  // forward matters: each key is compared with a predecessor whose sign is already settled.
  for (size_t i = 1; i < keys_.size(); ++i) keys_[i].value = Beside(keys_[i].value, keys_[i - 1].value);
  const size_t n = keys_.size();
  if (n < 2 || mode != CurveInterpolation::Smooth) return;
  for (size_t i = 0; i < n; ++i) {
    const bool first = i == 0, last = i == n - 1;
    if (!loop && (first || last)) continue;
    // As the Euler keys: a looping curve's ends share the slope across the seam.
    Key prev = first ? keys_[n - 2] : keys_[i - 1];
    Key next = last ? keys_[1] : keys_[i + 1];
    if (first) prev.time -= length;
    if (last) next.time += length;
    const float dt = next.time - prev.time;
    if (!(dt > 1e-6f)) continue;
    const Quat& at = keys_[i].value;
    // After a full 360 degree turn, the last key is the negative of the first, so neighbours are
    // brought to this key's side before subtracting.
    keys_[i].tangent = Scaled(Add(Beside(next.value, at), Scaled(Beside(prev.value, at), -1.f)), 1.f / dt);
  }
}

Quat QuatCurve::Evaluate(float time) const {
  if (keys_.empty()) return Quat::Identity();
  if (time <= keys_.front().time) return keys_.front().value;
  if (!(time < keys_.back().time)) return keys_.back().value;  // NaN too
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  const float span = b.time - a.time;
  const float u = (time - a.time) / span;
  switch (mode_) {
    case CurveInterpolation::Step: return a.value;
    case CurveInterpolation::Linear: return Quat::SlerpUnclamped(a.value, b.value, u);
    case CurveInterpolation::Smooth: break;
  }
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
  const float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  const Quat b1 = Beside(b.value, a.value);
  // Summing the components does not keep unit length, so the result is normalized.
  return Add(Add(Scaled(a.value, h00), Scaled(a.tangent, h10 * span)),
             Add(Scaled(b1, h01), Scaled(b.tangent, h11 * span)))
      .Normalized();
}

// Finds the track or appends an empty one. The reference points into `tracks`, so a later call
// that appends may invalidate it.
BoneTrack& AnimationClip::Track(const std::string& path) {
  for (auto& t : tracks)
    if (t.path == path) return t;
  BoneTrack& t = tracks.emplace_back();
  t.path = path;
  return t;
}

void AnimationClip::Prepare() {
  for (Sampling& k : kept_) k.valid = false;
  // Written this way to catch NaN as well as zero and negative lengths; such a clip lasts one
  // sixtieth of a second.
  if (!(length > 0)) length = 1.f / 60.f;
  for (auto& t : tracks) {
    t.position.Prepare(length, loop, interpolation);
    t.rotation.Prepare(length, loop, interpolation);
    t.rotationKeys.Build(t.rotation, length, loop, interpolation);
    t.scale.Prepare(length, loop, interpolation);
    t.rotationConstant = t.rotation.IsConstant();
    t.constantRotation = t.rotationConstant ? Quat::Euler(t.rotation.Keys().front().value) : Quat::Identity();
  }
}

// With length 0.6, a looping clip maps 2.25 to 0.15 and -0.25 to 0.45; a one-shot clip holds them
// at 0.6 and 0.
float AnimationClip::ClipTime(float normalizedTime) const {
  if (loop) {
    float frac = normalizedTime - std::floor(normalizedTime);
    return frac * length;
  }
  return std::clamp(normalizedTime, 0.f, 1.f) * length;
}

BoneSample AnimationClip::Sample(size_t track, float clipTime) const {
  const BoneTrack& t = tracks[track];
  BoneSample s;
  if (!t.position.Empty()) {
    s.position = t.position.Evaluate(clipTime);
    s.hasPosition = true;
  }
  if (!t.rotation.Empty()) {
    // AddKey clears the curve's own flag but not the track's, so both are asked before the stored
    // rotation is used.
    const bool held = t.rotationConstant && t.rotation.IsConstant();
    s.rotation = held ? t.constantRotation : t.rotationKeys.Evaluate(clipTime);
    s.hasRotation = true;
  }
  if (!t.scale.Empty()) {
    s.scale = t.scale.Evaluate(clipTime);
    s.hasScale = true;
  }
  return s;
}

// The reference is to a kept slot, not a copy. Slots are refilled in turn and a hit does not renew
// its slot, so even the next call with a new time may overwrite the samples.
const std::vector<BoneSample>& AnimationClip::SampleAll(float clipTime) const {
  // Bits, not ==: -0 and +0 or two NaNs need not sample alike.
  const uint32_t bits = bit_cast<uint32_t>(clipTime);
  for (const Sampling& k : kept_)
    if (k.valid && k.timeBits == bits && k.samples.size() == tracks.size()) return k.samples;
  Sampling& k = kept_[nextKept_];
  nextKept_ = (nextKept_ + 1) % KEPT_SAMPLINGS;
  k.samples.resize(tracks.size());
  for (size_t i = 0; i < tracks.size(); ++i) k.samples[i] = Sample(i, clipTime);
  k.timeBits = bits;
  k.valid = true;
  return k.samples;
}

}  // namespace ml
