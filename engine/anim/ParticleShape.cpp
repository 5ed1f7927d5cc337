#include "engine/anim/ParticleShape.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Random.h"
#include "engine/math/Quat.h"

namespace ml {
namespace {

constexpr float DEG = 3.14159265358979f / 180.f;

// Radius drawn uniformly over the area (power 2) or volume (power 3) of the
// shell between (1 - thickness) and 1.
float ShellRadius(float radius, float thickness, int power) {
  const float inner = std::pow(1.f - std::clamp(thickness, 0.f, 1.f), static_cast<float>(power));
  const float u = inner + (1.f - inner) * Random::Value();
  return radius * std::pow(u, 1.f / static_cast<float>(power));
}

float ArcAngle(float arcDegrees) { return Random::Range(0.f, std::clamp(arcDegrees, 0.f, 360.f)) * DEG; }

ParticleShapeSample Raw(const ParticleShapeModule& s) {
  ParticleShapeSample out;
  switch (s.shapeType) {
    case ParticleSystemShapeType::Sphere:
    case ParticleSystemShapeType::Hemisphere: {
      Vec3 dir = Random::OnUnitSphere();
      if (s.shapeType == ParticleSystemShapeType::Hemisphere) dir.y = std::fabs(dir.y);
      out.direction = dir;
      out.position = dir * ShellRadius(s.radius, s.radiusThickness, 3);
      break;
    }
    case ParticleSystemShapeType::Cone: {
      // A disc in XZ; each point flies out along +Y, leaning outward in
      // proportion to its distance from the centre.
      const float a = ArcAngle(s.arc);
      const float r = ShellRadius(1.f, s.radiusThickness, 2);
      const Vec3 radial{std::cos(a), 0, std::sin(a)};
      out.position = radial * (r * s.radius);
      const float lean = std::tan(std::clamp(s.angle, 0.f, 89.f) * DEG) * r;
      out.direction = (Vec3::Up() + radial * lean).Normalized();
      break;
    }
    case ParticleSystemShapeType::Box:
      out.position = {Random::Range(-0.5f, 0.5f) * s.boxSize.x, Random::Range(-0.5f, 0.5f) * s.boxSize.y,
                      Random::Range(-0.5f, 0.5f) * s.boxSize.z};
      out.direction = Vec3::Up();
      break;
    case ParticleSystemShapeType::Circle: {
      const float a = ArcAngle(s.arc);
      const Vec3 radial{std::cos(a), 0, std::sin(a)};
      out.position = radial * ShellRadius(s.radius, s.radiusThickness, 2);
      out.direction = radial;
      break;
    }
    case ParticleSystemShapeType::Edge:
      out.position = {Random::Range(-s.radius, s.radius), 0, 0};
      out.direction = Vec3::Up();
      break;
  }
  return out;
}

}  // namespace

ParticleShapeSample SampleParticleShape(const ParticleShapeModule& s) {
  if (!s.enabled) return {};
  ParticleShapeSample out = Raw(s);
  if (s.randomDirectionAmount > 0) {
    const Vec3 random = Random::OnUnitSphere();
    out.direction =
        Vec3::LerpUnclamped(out.direction, random, std::clamp(s.randomDirectionAmount, 0.f, 1.f)).Normalized();
    if (out.direction.SqrMagnitude() < 1e-8f) out.direction = random;
  }
  const Quat rot = Quat::Euler(s.rotation);
  out.position = rot * Vec3::Scale(out.position, s.scale) + s.position;
  out.direction = rot * out.direction;
  return out;
}

}  // namespace ml
