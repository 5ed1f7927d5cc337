/*
 * Works out how much of an error to remove in one time step; both Damp overloads rest on Factor.
 */
#include "engine/camera/Damper.h"

#include <cmath>

#include "engine/math/PortableMath.h"

namespace ml {

float Damper::Factor(float dampTime, float deltaTime) {
  if (dampTime <= 0.f) return 1.f;
  if (deltaTime <= 0.f) return 0.f;
  static const float LN_RESIDUAL = PortableMath::Log(RESIDUAL);
  // With a damping time of 1, a 0.5 s step leaves 0.01^0.5 = 0.1, so two such steps leave 0.01, as
  // one full second does.
  return 1.f - PortableMath::Exp(LN_RESIDUAL * deltaTime / dampTime);
}

float Damper::Damp(float error, float dampTime, float deltaTime) { return error * Factor(dampTime, deltaTime); }

Vec3 Damper::Damp(Vec3 error, Vec3 dampTimes, float deltaTime) {
  return {Damp(error.x, dampTimes.x, deltaTime), Damp(error.y, dampTimes.y, deltaTime),
          Damp(error.z, dampTimes.z, deltaTime)};
}

}  // namespace ml
