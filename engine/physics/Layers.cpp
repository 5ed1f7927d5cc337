/*
 * Translates between layer names and numbers through one fixed table indexed by layer, and builds
 * masks from names.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace ml {
namespace {

// Filled at compile time; slots without a name stay empty views.
constexpr std::array<std::string_view, Layers::COUNT> NAMES = [] {
  std::array<std::string_view, Layers::COUNT> n{};
  n[Layers::DEFAULT] = "Default";
  n[Layers::TRANSPARENT_FX] = "TransparentFX";
  n[Layers::IGNORE_RAYCAST] = "Ignore Raycast";
  n[Layers::WATER] = "Water";
  n[Layers::UI] = "UI";
  n[Layers::GROUND] = "Ground";
  n[Layers::PLAYER] = "Player";
  n[Layers::COIN] = "Coin";
  n[Layers::RENDER_TEXTURE_TARGET] = "RenderTextureTarget";
  n[Layers::RAGDOLL] = "Ragdoll";
  n[Layers::WALL_COLLIDER] = "WallCollider";
  n[Layers::OBSTACLE] = "Obstacle";
  n[Layers::WALL] = "Wall";
  return n;
}();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Without this check an empty name would match the first unnamed slot, layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < Layers::COUNT; ++i)
    if (NAMES[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= Layers::COUNT) return {};
  return NAMES[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int32_t mask = 0;
  // An unknown name gives -1, for which Bit returns 0. "Default" and "Water" together give 1 | 16
  // = 17.
  for (std::string_view n : names) mask |= Layers::Bit(NameToLayer(n));
  return mask;
}

}  // namespace ml
