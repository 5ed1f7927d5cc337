#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace ml {

// The 32 physics layers. A mask has bit `layer` set for each layer it holds.
namespace Layers {
inline constexpr int COUNT = 32;
inline constexpr int DEFAULT = 0;
inline constexpr int TRANSPARENT_FX = 1;
inline constexpr int IGNORE_RAYCAST = 2;
inline constexpr int WATER = 4;
inline constexpr int UI = 5;
inline constexpr int GROUND = 8;
inline constexpr int PLAYER = 9;
inline constexpr int COIN = 10;
inline constexpr int RENDER_TEXTURE_TARGET = 11;
inline constexpr int RAGDOLL = 12;
inline constexpr int WALL_COLLIDER = 13;
inline constexpr int OBSTACLE = 15;
inline constexpr int WALL = 16;

inline constexpr int32_t ALL = ~0;
inline constexpr int32_t NONE = 0;

// Mask bit of a layer; out-of-range layers give an empty mask.
constexpr int32_t Bit(int layer) { return layer >= 0 && layer < COUNT ? static_cast<int32_t>(1u << layer) : 0; }
constexpr bool Contains(int32_t mask, int layer) { return (mask & Bit(layer)) != 0; }

// Everything a ray cast hits unless told otherwise.
inline constexpr int32_t DEFAULT_RAYCAST = ALL & ~Bit(IGNORE_RAYCAST);
}  // namespace Layers

// A set of layers, with the name table of the named ones.
struct LayerMask {
  int32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int32_t v) : value(v) {}          // NOLINT(google-explicit-constructor)
  constexpr operator int32_t() const { return value; }  // NOLINT(google-explicit-constructor)
  constexpr bool Contains(int layer) const { return Layers::Contains(value, layer); }

  // -1 for a name that is no layer's.
  static int NameToLayer(std::string_view name);
  // "" for unnamed or out-of-range layers.
  static std::string_view LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace ml
