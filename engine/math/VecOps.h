#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/PortableMath.h"

// The helpers Vec2, Vec3 and Vec4 share, written once over the vector's own
// operators, so every size performs the same float operations in the same order.
// `inline` keeps them as eagerly inlined as the member functions they replace.
namespace ml::VecOps {

template <class V>
inline V Normalized(V v) {
  const float mag = v.Magnitude();
  return mag > V::NORMALIZE_EPSILON ? v / mag : V::Zero();
}

template <class V>
constexpr V Reflect(V direction, V normal) {
  return direction - normal * (2.0f * V::Dot(normal, direction));
}

template <class V>
constexpr V Project(V v, V onNormal) {
  const float sqrMag = onNormal.SqrMagnitude();
  return sqrMag < Mathf::EPSILON ? V::Zero() : onNormal * (V::Dot(v, onNormal) / sqrMag);
}

template <class V>
inline V MoveTowards(V current, V target, float maxDistanceDelta) {
  const V toTarget = target - current;
  const float sqrDist = toTarget.SqrMagnitude();
  if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

template <class V>
inline V ClampMagnitude(V v, float maxLength) {
  if (v.SqrMagnitude() > maxLength * maxLength) {
    return v.Normalized() * maxLength;
  }
  return v;
}

// Unsigned angle in degrees, [0, 180].
template <class V>
inline float Angle(V from, V to) {
  const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) {
    return 0.0f;
  }
  const float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
  return PortableMath::Acos(cosine) * Mathf::RAD2DEG;
}

template <class V>
inline V SmoothDamp(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (deltaTime <= 0.0f) {
    return current;
  }
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float k = omega * deltaTime;
  const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);

  const V originalTarget = target;
  const V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;

  const V temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * decay;
  V output = target + (change + temp) * decay;

  // Snap instead of overshooting the real target.
  if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = V::Zero();
  }
  return output;
}

}  // namespace ml::VecOps
