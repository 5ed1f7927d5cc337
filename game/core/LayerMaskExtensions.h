#pragma once
#include <cstdint>

namespace ml {

class LayerMaskExtensions {
 public:
  // Whether the mask has the bit of `layer` (taken modulo 32).
  static bool Contains(int32_t mask, int layer) {
    const int bit = ((layer % 32) + 32) % 32;
    return (static_cast<uint32_t>(mask) >> bit) & 1u;
  }
};

}  // namespace ml
