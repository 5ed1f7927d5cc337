/*
 * Computes the shake of one impulse from its age and velocity. Signal scales an oscillation by
 * Envelope and by the speed of the impulse. Dissipation is not part of Signal: the caller
 * multiplies it in for each listener's distance.
 */
#include "engine/camera/ImpulseDefinition.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/PortableMath.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {
namespace {

// The slope is zero at both ends, so fades begin and end without a jerk; 0.25 gives 0.15625 and
// 0.5 gives 0.5.
float Smooth(float u) {
  u = Mathf::Clamp01(u);
  return u * u * (3.f - 2.f * u);
}

// Two directions across `dir`, for the cross-axis wobble.
void CrossAxes(Vec3 dir, Vec3& a, Vec3& b) {
  a = Vec3::Cross(dir, Vec3::Up());
  // A direction along the up axis has a zero cross product with it, which has no direction to
  // normalize, so the right axis steps in. An impulse straight down takes this path.
  if (a.SqrMagnitude() < 1e-6f) a = Vec3::Cross(dir, Vec3::Right());
  a.Normalize();
  // `dir` must have unit length; as `a` is perpendicular to it and normalized, `b` then needs no
  // normalizing.
  b = Vec3::Cross(dir, a);
}

}  // namespace

void ImpulseDefinition::SetEnvelope(float attack, float sustain, float decay) {
  _attackTime = Mathf::Max(0.f, attack);
  _sustainTime = Mathf::Max(0.f, sustain);
  _decayTime = Mathf::Max(0.f, decay);
}

void ImpulseDefinition::SetDissipation(float impactRadius, float dissipationDistance) {
  _impactRadius = Mathf::Max(0.f, impactRadius);
  _dissipationDistance = Mathf::Max(0.f, dissipationDistance);
}

float ImpulseDefinition::Duration() const { return _attackTime + _sustainTime + _decayTime; }

float ImpulseDefinition::Envelope(float time) const {
  if (time < 0.f) return 0.f;
  // With no attack time this test fails for a time of 0 or more, so the division never sees a
  // zero; the decay test below does the same. With times 0, 0.2 and 0.7, time 0.55 is halfway
  // through the decay and gives 0.5.
  if (time < _attackTime) return Smooth(time / _attackTime);
  time -= _attackTime;
  if (time <= _sustainTime) return 1.f;
  time -= _sustainTime;
  if (time >= _decayTime) return 0.f;
  return 1.f - Smooth(time / _decayTime);
}

float ImpulseDefinition::Dissipation(float distance) const {
  // Testing for no dissipation first also keeps zero out of the division. With radius 100 and
  // distance 50, a listener at 125 gets 0.5, and from 150 on the clamp in Smooth gives 0.
  if (_dissipationDistance <= 0.f || distance <= _impactRadius) return 1.f;
  return 1.f - Smooth((distance - _impactRadius) / _dissipationDistance);
}

ShakeOffset ImpulseDefinition::Signal(float time, Vec3 velocity) const {
  const float envelope = Envelope(time);
  const float strength = velocity.Magnitude();
  // Leaving on zero strength also protects the division that makes `dir` a unit vector.
  if (envelope <= 0.f || strength <= 0.f) return {};
  const Vec3 dir = velocity / strength;
  Vec3 side, lift;
  CrossAxes(dir, side, lift);
  // Incommensurate partials keep the wobble from looking like a metronome;
  // every partial starts at a zero crossing or a fixed phase, so it repeats.
  const float w = 2.f * Mathf::PI * _frequency * time;
  const Vec3 wobble = dir * PortableMath::Sin(w) + side * (0.35f * PortableMath::Sin(1.37f * w + 1.1f)) +
                      lift * (0.25f * PortableMath::Sin(0.79f * w + 2.3f));
  const Vec3 turn{PortableMath::Sin(1.13f * w + 0.5f), 0.6f * PortableMath::Sin(0.91f * w + 1.9f),
                  0.8f * PortableMath::Sin(1.51f * w + 2.7f)};
  const float scale = envelope * strength;
  return {wobble * (scale * _amplitudeGain), turn * (scale * _rotationGain)};
}

void ImpulseDefinition::Fields(FieldVisitor& f) {
  f("_amplitudeGain", _amplitudeGain);
  f("_frequency", _frequency);
  f("_rotationGain", _rotationGain);
  f("_attackTime", _attackTime);
  f("_sustainTime", _sustainTime);
  f("_decayTime", _decayTime);
  f("_impactRadius", _impactRadius);
  f("_dissipationDistance", _dissipationDistance);
}

}  // namespace ml
