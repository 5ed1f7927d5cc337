#pragma once
#include "engine/render/Mesh.h"

namespace ml {

// Builds the flat-shaded geometry of the primitive shapes (sizes as listed
// with PrimitiveType). Triangles wind clockwise seen from outside, the
// front-face rule of the left-handed world.
class MeshGeometry {
 public:
  static MeshData Build(PrimitiveType type);
  static Bounds PrimitiveBounds(PrimitiveType type);

  // Multiples of 4, so the outline reaches the bounds on both axes.
  static constexpr int ROUND_SEGMENTS = 12;
  static constexpr int DISC_SEGMENTS = 16;
  static constexpr int SPHERE_RINGS = 8;
  static constexpr int CAP_RINGS = 3;
  static constexpr float SLAB_CHAMFER = 0.12f;
};

}  // namespace ml
