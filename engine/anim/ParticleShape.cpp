/*
 * Picks where a new particle starts and which way it heads. Raw draws a point and direction for
 * the chosen shape in the shape's own frame; SampleParticleShape then bends the direction toward a
 * random one and applies the module's scale, rotation and offset. The randomness comes from the
 * generator passed in, so results depend on the order of draws.
 */
#include "engine/anim/ParticleShape.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/RandomGenerator.h"
#include "engine/math/Quat.h"

namespace ml {
namespace {

constexpr float DEG = 3.14159265358979f / 180.f;

// Radius drawn uniformly over the area (power 2) or volume (power 3) of the
// shell between (1 - thickness) and 1.
float ShellRadius(float radius, float thickness, int power, RandomGenerator& random) {
  // Thickness 0.5 with power 2 gives inner = 0.25, so u runs from 0.25 to 1 and its root from 0.5
  // to 1. Taking the root offsets the larger area or volume farther out.
  const float inner = std::pow(1.f - std::clamp(thickness, 0.f, 1.f), static_cast<float>(power));
  const float u = inner + (1.f - inner) * random.Value();
  return radius * std::pow(u, 1.f / static_cast<float>(power));
}

float ArcAngle(float arcDegrees, RandomGenerator& random) {
  return random.Range(0.f, std::clamp(arcDegrees, 0.f, 360.f)) * DEG;
}

ParticleShapeSample Raw(const ParticleShapeModule& s, RandomGenerator& random) {
  ParticleShapeSample out;
  switch (s.shapeType) {
    case ParticleSystemShapeType::Sphere:
    case ParticleSystemShapeType::Hemisphere: {
      Vec3 dir = random.OnUnitSphere();
      // Folding the lower half upward keeps the spread even without redrawing.
      if (s.shapeType == ParticleSystemShapeType::Hemisphere) dir.y = std::fabs(dir.y);
      out.direction = dir;
      out.position = dir * ShellRadius(s.radius, s.radiusThickness, 3, random);
      break;
    }
    case ParticleSystemShapeType::Cone: {
      // A disc in XZ; each point flies out along +Y, leaning outward in
      // proportion to its distance from the centre.
      const float a = ArcAngle(s.arc, random);
      const float r = ShellRadius(1.f, s.radiusThickness, 2, random);
      const Vec3 radial{std::cos(a), 0, std::sin(a)};
      out.position = radial * (r * s.radius);
      // r is a fraction from 0 to 1, so the lean does not depend on the radius: at 25 degrees the
      // rim leans by about 0.47 and the centre flies straight up. The clamp stays short of 90
      // degrees, where the tangent blows up.
      const float lean = std::tan(std::clamp(s.angle, 0.f, 89.f) * DEG) * r;
      out.direction = (Vec3::Up() + radial * lean).Normalized();
      break;
    }
    case ParticleSystemShapeType::Box:
      out.position = {random.Range(-0.5f, 0.5f) * s.boxSize.x, random.Range(-0.5f, 0.5f) * s.boxSize.y,
                      random.Range(-0.5f, 0.5f) * s.boxSize.z};
      out.direction = Vec3::Up();
      break;
    case ParticleSystemShapeType::Circle: {
      const float a = ArcAngle(s.arc, random);
      const Vec3 radial{std::cos(a), 0, std::sin(a)};
      out.position = radial * ShellRadius(s.radius, s.radiusThickness, 2, random);
      out.direction = radial;
      break;
    }
    case ParticleSystemShapeType::Edge:
      out.position = {random.Range(-s.radius, s.radius), 0, 0};
      out.direction = Vec3::Up();
      break;
  }
  return out;
}

}  // namespace

ParticleShapeSample SampleParticleShape(const ParticleShapeModule& s, RandomGenerator& random) {
  // A disabled shape emits from the origin along +Y, ignoring the module's offset and rotation.
  if (!s.enabled) return {};
  ParticleShapeSample out = Raw(s, random);
  if (s.randomDirectionAmount > 0) {
    const Vec3 any = random.OnUnitSphere();
    out.direction = Vec3::LerpUnclamped(out.direction, any, std::clamp(s.randomDirectionAmount, 0.f, 1.f)).Normalized();
    // Opposite directions can cancel out, for instance at an amount of 0.5, leaving no direction
    // to normalise.
    if (out.direction.SqrMagnitude() < 1e-8f) out.direction = any;
  }
  // Scale comes before rotation, so it acts along the shape's own axes. The direction is only
  // rotated and keeps its unit length.
  const Quat rot = Quat::Euler(s.rotation);
  out.position = rot * Vec3::Scale(out.position, s.scale) + s.position;
  out.direction = rot * out.direction;
  return out;
}

}  // namespace ml
