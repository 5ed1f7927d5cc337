#pragma once
#include <cstdint>

namespace ml {

class Material;

class MaterialExtensions {
 public:
  enum class RenderMode : int32_t { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

  // Sets "_Mode" and the blend set-up of the mode; for a value outside the
  // enumeration only "_Mode" is set.
  static void ChangeRenderMode(Material& material, RenderMode mode);
};

}  // namespace ml
