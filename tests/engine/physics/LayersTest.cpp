/*
 * Checks that layer names, layer numbers and mask bits agree in both directions, with one table
 * row per named layer. Lookups that match nothing must give a neutral answer: -1 for an unknown
 * name, an empty string for a number without a name, and 0 for a bit past 31.
 */
#include <gtest/gtest.h>

#include "engine/physics/Layers.h"

namespace ml {
namespace {

TEST(Layers, NamesMasksAndBits) {
  struct Case {
    const char* name;
    int layer;
    // The bit is 1 shifted left by the layer number, so 16 for WATER means layer 4.
    int32_t bit;
  };
  const Case cases[] = {
      {"Default", Layers::DEFAULT, 1},
      {"TransparentFX", Layers::TRANSPARENT_FX, 2},
      {"Ignore Raycast", Layers::IGNORE_RAYCAST, 4},
      {"Water", Layers::WATER, 16},
      {"UI", Layers::UI, 32},
      {"Ground", Layers::GROUND, 256},
      {"Player", Layers::PLAYER, 512},
      {"Coin", Layers::COIN, 1024},
      {"RenderTextureTarget", Layers::RENDER_TEXTURE_TARGET, 2048},
      {"Ragdoll", Layers::RAGDOLL, 4096},
      {"WallCollider", Layers::WALL_COLLIDER, 8192},
      {"Obstacle", Layers::OBSTACLE, 32768},
      {"Wall", Layers::WALL, 65536},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
    EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    EXPECT_EQ(Layers::Bit(c.layer), c.bit);
    EXPECT_EQ(LayerMask::GetMask({c.name}), c.bit);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Wall", "Nope"}), 256 | 65536);
  // Layer 31 lands on the sign bit of int32_t, so the mask is negative; masks must be tested by
  // bit, not by being greater than zero.
  EXPECT_EQ(Layers::Bit(31), static_cast<int32_t>(0x80000000u));
  EXPECT_EQ(Layers::Bit(32), 0);
  EXPECT_FALSE(Layers::Contains(Layers::DEFAULT_RAYCAST, Layers::IGNORE_RAYCAST));
  EXPECT_TRUE(Layers::Contains(Layers::DEFAULT_RAYCAST, 31));
  EXPECT_TRUE(LayerMask(Layers::Bit(Layers::COIN)).Contains(Layers::COIN));
}

}  // namespace
}  // namespace ml
