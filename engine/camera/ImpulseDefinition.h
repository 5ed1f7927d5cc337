#pragma once
#include "engine/math/Vec3.h"

namespace ml {

class FieldVisitor;

// A shake offset: world-space displacement and local Euler angles (degrees).
struct ShakeOffset {
  Vec3 position;
  Vec3 rotation;

  ShakeOffset& operator+=(const ShakeOffset& o) {
    position += o.position;
    rotation += o.rotation;
    return *this;
  }
  ShakeOffset operator*(float s) const { return {position * s, rotation * s}; }
};

// The shape of one camera-shake impulse: an oscillation along the impulse
// velocity (with smaller cross-axis and rotational wobble) under an
// attack–sustain–decay envelope. Strength fades with the listener's
// distance beyond the impact radius. Pure function of time: a given impulse
// always shakes the same way.
class ImpulseDefinition {
 public:
  float AmplitudeGain() const { return _amplitudeGain; }
  void SetAmplitudeGain(float g) { _amplitudeGain = g; }
  float Frequency() const { return _frequency; }
  void SetFrequency(float hz) { _frequency = hz; }
  float RotationGain() const { return _rotationGain; }
  void SetRotationGain(float degreesPerUnit) { _rotationGain = degreesPerUnit; }
  void SetEnvelope(float attack, float sustain, float decay);
  float AttackTime() const { return _attackTime; }
  float SustainTime() const { return _sustainTime; }
  float DecayTime() const { return _decayTime; }
  void SetDissipation(float impactRadius, float dissipationDistance);

  // Attack + sustain + decay; the impulse is over after it.
  float Duration() const;
  // 0 → 1 over the attack, 1 while sustained, 1 → 0 over the decay.
  float Envelope(float time) const;
  // 1 within the impact radius (or with no dissipation distance), falling
  // smoothly to 0 over the dissipation distance beyond it.
  float Dissipation(float distance) const;
  // The offset `time` seconds after an impulse of `velocity`.
  ShakeOffset Signal(float time, Vec3 velocity) const;

  void Fields(FieldVisitor& f);

 private:
  float _amplitudeGain = 1.f;
  float _frequency = 12.f;    // Hz
  float _rotationGain = 1.f;  // degrees per unit of impulse
  float _attackTime = 0.f;
  float _sustainTime = 0.2f;
  float _decayTime = 0.7f;
  float _impactRadius = 100.f;
  float _dissipationDistance = 0.f;  // 0: every listener at full strength
};

}  // namespace ml
