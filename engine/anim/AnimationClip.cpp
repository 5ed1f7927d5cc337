#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/BitCast.h"

namespace ml {
namespace {

Vec3 Hermite(const Vec3Curve::Key& a, const Vec3Curve::Key& b, float t) {
  const float span = b.time - a.time;
  const float u = (t - a.time) / span;
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
  const float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  return a.value * h00 + a.tangent * (h10 * span) + b.value * h01 + b.tangent * (h11 * span);
}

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
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  if (keys_.empty()) return;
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
    Key next = last ? keys_[1] : keys_[i + 1];
    if (first) prev.time -= length;
    if (last) next.time += length;
    const float dt = next.time - prev.time;
    keys_[i].tangent = dt > 1e-6f ? (next.value - prev.value) / dt : Vec3::Zero();
  }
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

BoneTrack& AnimationClip::Track(const std::string& path) {
  for (auto& t : tracks)
    if (t.path == path) return t;
  BoneTrack& t = tracks.emplace_back();
  t.path = path;
  return t;
}

void AnimationClip::Prepare() {
  lastValid_ = false;
  if (!(length > 0)) length = 1.f / 60.f;
  for (auto& t : tracks) {
    t.position.Prepare(length, loop, interpolation);
    t.rotation.Prepare(length, loop, interpolation);
    t.scale.Prepare(length, loop, interpolation);
    t.rotationConstant = t.rotation.IsConstant();
    t.constantRotation = t.rotationConstant ? Quat::Euler(t.rotation.Keys().front().value) : Quat::Identity();
  }
}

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
    const bool held = t.rotationConstant && t.rotation.IsConstant();
    s.rotation = held ? t.constantRotation : Quat::Euler(t.rotation.Evaluate(clipTime));
    s.hasRotation = true;
  }
  if (!t.scale.Empty()) {
    s.scale = t.scale.Evaluate(clipTime);
    s.hasScale = true;
  }
  return s;
}

const std::vector<BoneSample>& AnimationClip::SampleAll(float clipTime) const {
  // Bits, not ==: -0 and +0 or two NaNs need not sample alike.
  if (lastValid_ && lastSamples_.size() == tracks.size() &&
      bit_cast<uint32_t>(lastTime_) == bit_cast<uint32_t>(clipTime))
    return lastSamples_;
  lastSamples_.resize(tracks.size());
  for (size_t i = 0; i < tracks.size(); ++i) lastSamples_[i] = Sample(i, clipTime);
  lastTime_ = clipTime;
  lastValid_ = true;
  return lastSamples_;
}

}  // namespace ml
