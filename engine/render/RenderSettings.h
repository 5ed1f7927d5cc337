#pragma once
#include <memory>

#include "engine/math/Color.h"

namespace ml {

class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettingsState {
  bool fog = true;
  Color fogColor{0.80f, 0.88f, 0.98f};
  FogMode fogMode = FogMode::Linear;
  float fogStart = 40.f;
  float fogEnd = 130.f;
  float fogDensity = 0.01f;
  Color ambient{0.55f, 0.58f, 0.65f};
  std::shared_ptr<Material> skybox;
};

// The scene's look beyond its objects: fog, ambient light and the sky.
// Static, like the common C# engine's; Reset() returns to the defaults (a
// test fixture or a scene that wants a clean slate calls it).
//
// The sky is a three-colour gradient (top, horizon, bottom). It lives in a
// sky material of the "Skybox/Gradient" shader, colour properties
// "_TopColor", "_HorizonColor", "_BottomColor", so a biome swaps the whole
// sky by assigning its material; the colour accessors read and write the
// current sky material (creating an own one when there is none).
class RenderSettings {
 public:
  static constexpr const char* SKY_TOP = "_TopColor";
  static constexpr const char* SKY_HORIZON = "_HorizonColor";
  static constexpr const char* SKY_BOTTOM = "_BottomColor";

  static bool Fog() { return state_.fog; }
  static void SetFog(bool on) { state_.fog = on; }
  static ml::Color FogColor() { return state_.fogColor; }
  static void SetFogColor(ml::Color c) { state_.fogColor = c; }
  static ml::FogMode FogMode() { return state_.fogMode; }
  static void SetFogMode(ml::FogMode m) { state_.fogMode = m; }
  // Linear fog: none before start, full at end (distances from the camera).
  static float FogStartDistance() { return state_.fogStart; }
  static void SetFogStartDistance(float d) { state_.fogStart = d; }
  static float FogEndDistance() { return state_.fogEnd; }
  static void SetFogEndDistance(float d) { state_.fogEnd = d; }
  static float FogDensity() { return state_.fogDensity; }
  static void SetFogDensity(float d) { state_.fogDensity = d; }
  // Fraction of fog at a view distance under the current settings (0..1).
  static float FogFactor(float distance);

  static ml::Color AmbientLight() { return state_.ambient; }
  static void SetAmbientLight(ml::Color c) { state_.ambient = c; }

  // The sky material (null: the camera's background colour shows).
  static const std::shared_ptr<Material>& Skybox() { return state_.skybox; }
  static void SetSkybox(std::shared_ptr<Material> m) { state_.skybox = std::move(m); }
  static ml::Color SkyTopColor();
  static ml::Color SkyHorizonColor();
  static ml::Color SkyBottomColor();
  static void SetSkyTopColor(ml::Color c);
  static void SetSkyHorizonColor(ml::Color c);
  static void SetSkyBottomColor(ml::Color c);
  static void SetSkyGradient(ml::Color top, ml::Color horizon, ml::Color bottom);
  // Sky colour seen along a world direction (the GL sky pass uses the same
  // blend): horizon at y = 0, top straight up, bottom straight down.
  static ml::Color SkyColorAt(float directionY);

  static void Reset();

 private:
  static Material& EnsureSky();
  static inline RenderSettingsState state_{};
};

}  // namespace ml
