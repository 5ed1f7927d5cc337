#include "engine/math/Vec3.h"

namespace ml {

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta)
{
    const Vec3 toTarget = target - current;
    const float sqrDist = toTarget.SqrMagnitude();
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength)
{
    if (v.SqrMagnitude() > maxLength * maxLength) {
        return v.Normalized() * maxLength;
    }
    return v;
}

float Vec3::Angle(Vec3 from, Vec3 to)
{
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::RAD2DEG;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis)
{
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime)
{
    if (deltaTime <= 0.0f) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * deltaTime;
    const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);

    const Vec3 originalTarget = target;
    const Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vec3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vec3 output = target + (change + temp) * decay;

    // Snap instead of overshooting the real target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = Zero();
    }
    return output;
}

} // namespace ml
