#pragma once
#include <string>

#include "engine/math/Vec4.h"

namespace ml {

// A named image: the texture file it comes from and the part of it used.
// Content names one as "sprite:coin" (assets/sprites/coin.png, with an
// optional coin.json beside it for rect and border).
struct Sprite {
  std::string name;
  std::string texturePath;  // relative to the assets root
  // Pixel rect inside the texture (x, y, width, height); zero size = whole.
  Vec4 rect;
  // Nine-slice border in pixels (left, bottom, right, top).
  Vec4 border;
  float pixelsPerUnit = 100.f;

  bool IsNone() const { return name.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace ml
