/*
 * Evaluates the authored settings of a particle system and lists their fields for a FieldVisitor.
 * MinMaxFloat and MinMaxColor draw from the caller's random generator, while gradients and curves
 * depend only on the time passed in and share one key interpolation. The modules themselves hold
 * plain data, and their Fields methods pair each member with a name. A member added to a module
 * needs a line there too, or visitors will not reach it.
 */
#include "engine/anim/ParticleModules.h"

#include <algorithm>

#include "engine/loop/RandomGenerator.h"

namespace ml {

MinMaxFloat MinMaxFloat::Between(float lo, float hi) {
  MinMaxFloat m;
  m.mode = MinMaxMode::TwoConstants;
  // Gives the value a sensible constant should its mode be switched to Constant later.
  m.constant = lo;
  m.min = lo;
  m.max = hi;
  return m;
}

// A constant consumes no random number, so changing the mode shifts all later draws from the same
// generator.
float MinMaxFloat::Evaluate(RandomGenerator& random) const {
  return mode == MinMaxMode::Constant ? constant : random.Range(min, max);
}

void MinMaxFloat::Fields(FieldVisitor& f) {
  f("mode", mode);
  f("constant", constant);
  f("min", min);
  f("max", max);
}

Color MinMaxColor::Evaluate(RandomGenerator& random) const {
  switch (mode) {
    case MinMaxColorMode::Color: return color;
    // One draw serves all channels, so the result lies on the line between the two colours instead
    // of mixing channels independently.
    case MinMaxColorMode::TwoColors: return Color::LerpUnclamped(min, max, random.Value());
    case MinMaxColorMode::Palette:
      // An empty palette falls back to the plain colour, as there is nothing to index. The draw
      // below relies on the integer Range leaving out its upper bound.
      if (palette.empty()) return color;
      return palette[static_cast<size_t>(random.Range(0, static_cast<int>(palette.size())))];
  }
  return color;
}

void MinMaxColor::Fields(FieldVisitor& f) {
  f("mode", mode);
  f("color", color);
  f("min", min);
  f("max", max);
  f("palette", palette);
}

void ParticleGradient::ColorKey::Fields(FieldVisitor& f) {
  f("time", time);
  f("color", color);
}

void ParticleGradient::AlphaKey::Fields(FieldVisitor& f) {
  f("time", time);
  f("alpha", alpha);
}

namespace {

// Linear interpolation over keys sorted by time (as authored); held flat
// before the first and after the last.
template <class Key, class V, class Get>
V EvaluateKeys(const std::vector<Key>& keys, float t, V fallback, Get get) {
  // With keys of value 1 at time 0.2 and 3 at 0.6, t = 0.3 gives u = 0.1 / 0.4 = 0.25 and a result
  // of 1.5. Two keys at the same time form a step: t exactly there takes the first, and anything
  // later starts from the second.
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float u = span > 0 ? (t - keys[i - 1].time) / span : 1.f;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * u;
    }
  }
  return get(keys.back());
}

}  // namespace

Color ParticleGradient::Evaluate(float t) const {
  Color c = EvaluateKeys(colorKeys, t, Color::White(), [](const ColorKey& k) { return k.color; });
  // Alpha has its own keys at its own times, so whatever alpha the colour keys carry is
  // overwritten.
  c.a = EvaluateKeys(alphaKeys, t, 1.f, [](const AlphaKey& k) { return k.alpha; });
  return c;
}

void ParticleGradient::Fields(FieldVisitor& f) {
  f("colorKeys", colorKeys);
  f("alphaKeys", alphaKeys);
}

void ParticleCurve::Key::Fields(FieldVisitor& f) {
  f("time", time);
  f("value", value);
}

// Without keys the result is simply the multiplier.
float ParticleCurve::Evaluate(float t) const {
  return multiplier * EvaluateKeys(keys, t, 1.f, [](const Key& k) { return k.value; });
}

void ParticleCurve::Fields(FieldVisitor& f) {
  f("keys", keys);
  f("multiplier", multiplier);
}

void ParticleMainModule::Fields(FieldVisitor& f) {
  f("duration", duration);
  f("looping", looping);
  f("prewarm", prewarm);
  f("startDelay", startDelay);
  f("startLifetime", startLifetime);
  f("startSpeed", startSpeed);
  f("startSize", startSize);
  f("startRotation", startRotation);
  f("startColor", startColor);
  f("gravityModifier", gravityModifier);
  f("simulationSpace", simulationSpace);
  f("scalingMode", scalingMode);
  f("simulationSpeed", simulationSpeed);
  f("useUnscaledTime", useUnscaledTime);
  f("maxParticles", maxParticles);
  f("playOnAwake", playOnAwake);
  f("stopAction", stopAction);
}

void ParticleBurst::Fields(FieldVisitor& f) {
  f("time", time);
  f("count", count);
  f("cycles", cycles);
  f("repeatInterval", repeatInterval);
  f("probability", probability);
}

void ParticleEmissionModule::Fields(FieldVisitor& f) {
  f("enabled", enabled);
  f("rateOverTime", rateOverTime);
  f("bursts", bursts);
}

void ParticleShapeModule::Fields(FieldVisitor& f) {
  f("enabled", enabled);
  f("shapeType", shapeType);
  f("radius", radius);
  f("radiusThickness", radiusThickness);
  f("angle", angle);
  f("arc", arc);
  f("boxSize", boxSize);
  f("position", position);
  f("rotation", rotation);
  f("scale", scale);
  f("randomDirectionAmount", randomDirectionAmount);
}

void ParticleColorOverLifetimeModule::Fields(FieldVisitor& f) {
  f("enabled", enabled);
  f("color", color);
}

void ParticleSizeOverLifetimeModule::Fields(FieldVisitor& f) {
  f("enabled", enabled);
  f("size", size);
}

void ParticleRotationOverLifetimeModule::Fields(FieldVisitor& f) {
  f("enabled", enabled);
  f("angularVelocity", angularVelocity);
}

void ParticleVelocityOverLifetimeModule::Fields(FieldVisitor& f) {
  f("enabled", enabled);
  // Each axis has its own mode, so one can be constant while another is drawn per particle.
  f("x", x);
  f("y", y);
  f("z", z);
  f("space", space);
}

void ParticleLimitVelocityModule::Fields(FieldVisitor& f) {
  f("enabled", enabled);
  f("drag", drag);
  f("limit", limit);
}

void ParticleNoiseModule::Fields(FieldVisitor& f) {
  f("enabled", enabled);
  f("strength", strength);
  f("frequency", frequency);
}

}  // namespace ml
