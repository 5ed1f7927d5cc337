#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace ml {

// 8-bit per channel colour, for vertex data and textures.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  constexpr bool operator==(const Color32&) const = default;
};

// Linear float RGBA; defaults to opaque black.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float rIn, float gIn, float bIn, float aIn = 1.0f) : r(rIn), g(gIn), b(bIn), a(aIn) {}

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f}; }
  // Deliberately warm yellow, not pure (1, 1, 0).
  static constexpr Color Yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f}; }
  static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f}; }
  static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  constexpr Color& operator+=(Color o) { return *this = *this + o; }
  constexpr Color& operator-=(Color o) { return *this = *this - o; }
  constexpr Color& operator*=(Color o) { return *this = *this * o; }
  constexpr Color& operator*=(float s) { return *this = *this * s; }

  static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
  static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

  // Channels are clamped to [0, 1] and rounded.
  Color32 ToColor32() const;
  static constexpr Color FromColor32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

  // "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa"; anything else yields Clear().
  static Color FromHex(std::string_view hex);
  // Hex forms as FromHex, or an HTML colour name such as "orange" (any case).
  // Leaves `out` untouched on failure.
  static bool ParseHtmlString(std::string_view text, Color& out);
  // "#RRGGBBAA", or "#RRGGBB" without alpha.
  std::string ToHex(bool includeAlpha = true) const;

  // Hue, saturation and value all in [0, 1].
  static void RGBToHSV(Color rgb, float& h, float& s, float& v);
  // Hue wraps; alpha is 1. Values above 1 are kept for HDR colours.
  static Color HSVToRGB(float h, float s, float v);
};

constexpr Color operator*(float s, Color c) { return c * s; }

// Same tolerance as vector equality.
constexpr bool operator==(Color x, Color y) {
  const Color d = x - y;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

}  // namespace ml
