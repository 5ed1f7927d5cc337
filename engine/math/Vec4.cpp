#include "engine/math/Vec4.h"

namespace ml {

Vec4 Vec4::MoveTowards(Vec4 current, Vec4 target, float maxDistanceDelta)
{
    const Vec4 toTarget = target - current;
    const float sqrDist = toTarget.SqrMagnitude();
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vec4 Vec4::ClampMagnitude(Vec4 v, float maxLength)
{
    if (v.SqrMagnitude() > maxLength * maxLength) {
        return v.Normalized() * maxLength;
    }
    return v;
}

} // namespace ml
