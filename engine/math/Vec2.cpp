#include "engine/math/Vec2.h"

namespace ml {

Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta)
{
    const Vec2 toTarget = target - current;
    const float sqrDist = toTarget.SqrMagnitude();
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vec2 Vec2::ClampMagnitude(Vec2 v, float maxLength)
{
    if (v.SqrMagnitude() > maxLength * maxLength) {
        return v.Normalized() * maxLength;
    }
    return v;
}

float Vec2::Angle(Vec2 from, Vec2 to)
{
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::RAD2DEG;
}

float Vec2::SignedAngle(Vec2 from, Vec2 to)
{
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vec2 Vec2::SmoothDamp(Vec2 current, Vec2 target, Vec2& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime)
{
    if (deltaTime <= 0.0f) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * deltaTime;
    const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);

    const Vec2 originalTarget = target;
    const Vec2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vec2 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vec2 output = target + (change + temp) * decay;

    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = Zero();
    }
    return output;
}

} // namespace ml
