#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

class RandomGenerator;

enum class MinMaxMode { Constant, TwoConstants };
ML_ENUM_NAMES(MinMaxMode, Constant, TwoConstants)
enum class MinMaxColorMode { Color, TwoColors, Palette };
ML_ENUM_NAMES(MinMaxColorMode, Color, TwoColors, Palette)
enum class ParticleSystemSimulationSpace { Local, World };
ML_ENUM_NAMES(ParticleSystemSimulationSpace, Local, World)
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };
ML_ENUM_NAMES(ParticleSystemScalingMode, Hierarchy, Local, Shape)
enum class ParticleSystemStopAction { None, Disable, Destroy };
ML_ENUM_NAMES(ParticleSystemStopAction, None, Disable, Destroy)
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle, Edge };
ML_ENUM_NAMES(ParticleSystemShapeType, Sphere, Hemisphere, Cone, Box, Circle, Edge)

// A value that is either constant or drawn between two constants for each
// particle (from the system's own random generator).
struct MinMaxFloat {
  MinMaxMode mode = MinMaxMode::Constant;
  float constant = 0;
  float min = 0, max = 0;

  MinMaxFloat() = default;
  MinMaxFloat(float c) : constant(c), min(c), max(c) {}  // NOLINT(google-explicit-constructor)
  static MinMaxFloat Between(float lo, float hi);
  float Evaluate(RandomGenerator& random) const;
  float Max() const { return mode == MinMaxMode::Constant ? constant : std::max(min, max); }
  void Fields(FieldVisitor& f);
};

// A colour that is constant, drawn between two colours, or picked from a
// palette for each particle.
struct MinMaxColor {
  MinMaxColorMode mode = MinMaxColorMode::Color;
  Color color = Color::White();
  Color min = Color::White(), max = Color::White();
  std::vector<Color> palette;

  MinMaxColor() = default;
  MinMaxColor(Color c) : color(c), min(c), max(c) {}  // NOLINT(google-explicit-constructor)
  Color Evaluate(RandomGenerator& random) const;
  void Fields(FieldVisitor& f);
};

// Colour and alpha keys over 0..1, linearly interpolated; white and opaque
// without keys.
struct ParticleGradient {
  struct ColorKey {
    float time = 0;
    Color color = Color::White();
    void Fields(FieldVisitor& f);
  };
  struct AlphaKey {
    float time = 0;
    float alpha = 1;
    void Fields(FieldVisitor& f);
  };
  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;

  Color Evaluate(float t) const;
  void Fields(FieldVisitor& f);
};

// A curve of keys over 0..1 (linear between keys, 1 without keys) times a
// multiplier.
struct ParticleCurve {
  struct Key {
    float time = 0;
    float value = 1;
    void Fields(FieldVisitor& f);
  };
  std::vector<Key> keys;
  float multiplier = 1;

  float Evaluate(float t) const;
  void Fields(FieldVisitor& f);
};

struct ParticleMainModule {
  float duration = 5;
  bool looping = true;
  // A looping system starts as if it had already run one cycle.
  bool prewarm = false;
  MinMaxFloat startDelay = 0;
  MinMaxFloat startLifetime = 5;
  MinMaxFloat startSpeed = 5;
  MinMaxFloat startSize = 1;
  MinMaxFloat startRotation = 0;  // degrees about the view axis
  MinMaxColor startColor;
  float gravityModifier = 0;  // times 9.81 m/s² down
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Hierarchy;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  bool playOnAwake = true;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  void Fields(FieldVisitor& f);
};

struct ParticleBurst {
  float time = 0;
  MinMaxFloat count = 30;  // rounded to whole particles
  int cycles = 1;          // 0: repeat for the whole duration
  float repeatInterval = 0.01f;
  float probability = 1;
  void Fields(FieldVisitor& f);
};

struct ParticleEmissionModule {
  bool enabled = true;
  MinMaxFloat rateOverTime = 10;  // particles per second, drawn each cycle
  std::vector<ParticleBurst> bursts;
  void Fields(FieldVisitor& f);
};

// Where particles start and which way they fly. Cone, hemisphere, box and
// edge emit along the shape's local +Y; sphere and circle outward.
struct ParticleShapeModule {
  bool enabled = true;
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  float radius = 1;
  // 0 emits from the surface (rim) only, 1 from the whole volume (disc).
  float radiusThickness = 1;
  float angle = 25;  // cone opening, degrees
  float arc = 360;   // degrees of circle and cone used
  Vec3 boxSize{1, 1, 1};
  Vec3 position;
  Vec3 rotation;  // Euler degrees
  Vec3 scale{1, 1, 1};
  // 0..1: how far directions are bent toward random ones.
  float randomDirectionAmount = 0;
  void Fields(FieldVisitor& f);
};

struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  ParticleGradient color;
  void Fields(FieldVisitor& f);
};

struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  ParticleCurve size;
  void Fields(FieldVisitor& f);
};

struct ParticleRotationOverLifetimeModule {
  bool enabled = false;
  MinMaxFloat angularVelocity = 45;  // degrees per second, per particle
  void Fields(FieldVisitor& f);
};

// A constant drift per particle, added to its own velocity.
struct ParticleVelocityOverLifetimeModule {
  bool enabled = false;
  MinMaxFloat x, y, z;
  ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
  void Fields(FieldVisitor& f);
};

// Air drag (fraction of speed lost per second) and a speed cap (0: none).
struct ParticleLimitVelocityModule {
  bool enabled = false;
  float drag = 0;
  float limit = 0;
  void Fields(FieldVisitor& f);
};

// Smooth wandering per particle: a displacement velocity of up to
// `strength` m/s that changes `frequency` times a second.
struct ParticleNoiseModule {
  bool enabled = false;
  float strength = 1;
  float frequency = 0.5f;
  void Fields(FieldVisitor& f);
};

}  // namespace ml
