/*
 * Computes fog strength and sky colours from one static state shared by the whole program. Reading
 * a sky colour falls back to the gradient shader's defaults and leaves the state alone, while the
 * setters first make sure a sky material exists and then write into it.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace ml {
namespace {
ml::Color SkyColor(const char* property) {
  const auto& sky = RenderSettings::Skybox();
  if (sky && sky->HasProperty(property)) return sky->GetColor(property);
  for (const auto& [name, color] : Shader::Find(Shader::SKYBOX_GRADIENT).colors)
    if (name == property) return color;
  return ml::Color::Black();
}
}  // namespace

float RenderSettings::FogFactor(float distance) {
  if (!state_.fog) return 0.f;
  switch (state_.fogMode) {
    case ml::FogMode::Linear: {
      const float span = state_.fogEnd - state_.fogStart;
      // A zero or negative span would divide by zero or reverse the ramp, so fog becomes a hard
      // step at the end distance. With the defaults, 40 to 130, a distance of 85 gives 45 / 90 =
      // 0.5.
      if (span <= 0.f) return distance >= state_.fogEnd ? 1.f : 0.f;
      return Mathf::Clamp01((distance - state_.fogStart) / span);
    }
    case ml::FogMode::Exponential: return 1.f - std::exp(-state_.fogDensity * distance);
    case ml::FogMode::ExponentialSquared: {
      const float d = state_.fogDensity * distance;
      return 1.f - std::exp(-d * d);
    }
  }
  return 0.f;
}

// Callers write into the assigned material itself, so other holders of it see the new colours.
Material& RenderSettings::EnsureSky() {
  if (!state_.skybox) {
    state_.skybox = std::make_shared<Material>(std::string(Shader::SKYBOX_GRADIENT));
    state_.skybox->SetName("Default Sky");
  }
  return *state_.skybox;
}

ml::Color RenderSettings::SkyTopColor() { return SkyColor(SKY_TOP); }
ml::Color RenderSettings::SkyHorizonColor() { return SkyColor(SKY_HORIZON); }
ml::Color RenderSettings::SkyBottomColor() { return SkyColor(SKY_BOTTOM); }
void RenderSettings::SetSkyTopColor(ml::Color c) { EnsureSky().SetColor(SKY_TOP, c); }
void RenderSettings::SetSkyHorizonColor(ml::Color c) { EnsureSky().SetColor(SKY_HORIZON, c); }
void RenderSettings::SetSkyBottomColor(ml::Color c) { EnsureSky().SetColor(SKY_BOTTOM, c); }

void RenderSettings::SetSkyGradient(ml::Color top, ml::Color horizon, ml::Color bottom) {
  Material& sky = EnsureSky();
  sky.SetColor(SKY_TOP, top);
  sky.SetColor(SKY_HORIZON, horizon);
  sky.SetColor(SKY_BOTTOM, bottom);
}

ml::Color RenderSettings::SkyColorAt(float y) {
  const auto& sky = state_.skybox;
  // The floor of 0.05 keeps 1 / e finite. An exponent of 2 at y = 0.25 gives t = 0.5, halfway from
  // horizon to top.
  const float e = sky && sky->HasProperty("_Exponent") ? std::max(sky->GetFloat("_Exponent"), 0.05f) : 1.f;
  const float t = std::pow(Mathf::Clamp01(std::abs(y)), 1.f / e);
  return ml::Color::Lerp(SkyHorizonColor(), y >= 0 ? SkyTopColor() : SkyBottomColor(), t);
}

void RenderSettings::Reset() { state_ = RenderSettingsState{}; }

}  // namespace ml
