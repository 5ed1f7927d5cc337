#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace ml {

// A triangle list with its repeated vertices (same position, normal and uv)
// kept once: the two triangles of a flat quad share two corners, so a GPU
// that shades each index once does four vertices per quad instead of six.
// The same triangles in the same order, corner for corner.
struct IndexedMesh {
  std::vector<uint32_t> vertices;  // index into the triangle list of each kept vertex
  std::vector<uint32_t> indices;   // three per triangle, into `vertices`

  static IndexedMesh Of(const MeshData& data);
};

}  // namespace ml
