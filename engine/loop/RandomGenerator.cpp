/*
 * Draws repeatable random values from four 32-bit words of state. Seed fills the words, Next steps
 * them, and the floats, points and rotations are built on Next through Value. The stream is shared
 * by the draws, so changing how many a method takes shifts what later calls return after the same
 * seed.
 */
#include "engine/loop/RandomGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/PortableMath.h"

namespace ml {

void RandomGenerator::Seed(uint32_t seed) {
  // Same seeding as the common Mersenne-style initialiser: spread the seed
  // over the four words so nearby seeds give unrelated streams.
  state_.s0 = seed;
  state_.s1 = state_.s0 * 1812433253u + 1u;
  state_.s2 = state_.s1 * 1812433253u + 1u;
  state_.s3 = state_.s2 * 1812433253u + 1u;
}

uint32_t RandomGenerator::Next() {
  uint32_t t = state_.s0 ^ (state_.s0 << 11);
  state_.s0 = state_.s1;
  state_.s1 = state_.s2;
  state_.s2 = state_.s3;
  state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
  return state_.s3;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow int: INT_MIN to INT_MAX spans 4294967295.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float RandomGenerator::Value() {
  // 23 bits of mantissa mapped onto [0, 1] with both ends reachable.
  return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

Vec3 RandomGenerator::OnUnitSphere() {
  // Equal slices of height on a sphere have equal area, so a uniform z gives no crowding at the
  // poles.
  const float z = Range(-1.f, 1.f);
  const float a = Range(0.f, 2.f * Mathf::PI);
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * PortableMath::Cos(a), r * PortableMath::Sin(a), z};
}

// Volume grows with the cube of the radius, so the cube root spreads points evenly.
Vec3 RandomGenerator::InsideUnitSphere() { return OnUnitSphere() * PortableMath::Cbrt(Value()); }

Vec2 RandomGenerator::InsideUnitCircle() {
  const float a = Range(0.f, 2.f * Mathf::PI);
  // Area grows with the radius squared: a draw of 0.25 gives radius 0.5, which encloses a quarter
  // of the disc.
  const float r = std::sqrt(Value());
  return {r * PortableMath::Cos(a), r * PortableMath::Sin(a)};
}

Quat RandomGenerator::RotationUniform() {
  const float u1 = Value(), u2 = Range(0.f, 2.f * Mathf::PI), u3 = Range(0.f, 2.f * Mathf::PI);
  const float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
  return Quat(a * PortableMath::Sin(u2), a * PortableMath::Cos(u2), b * PortableMath::Sin(u3),
              b * PortableMath::Cos(u3))
      .Normalized();
}

}  // namespace ml
