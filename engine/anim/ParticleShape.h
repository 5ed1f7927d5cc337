#pragma once
#include "engine/anim/ParticleModules.h"
#include "engine/math/Vec3.h"

namespace ml {

class RandomGenerator;

// A start point and unit direction in the particle system's local frame
// (before simulation-space and scaling are applied).
struct ParticleShapeSample {
  Vec3 position;
  Vec3 direction{0, 1, 0};
};

// Draws one emission point from the shape.
ParticleShapeSample SampleParticleShape(const ParticleShapeModule& shape, RandomGenerator& random);

}  // namespace ml
