#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Bounds.h"

namespace ml {

// The procedural shapes of the low-poly look, in the engine's unit sizes:
// box 1 × 1 × 1; sphere diameter 1; cylinder and capsule diameter 1, height
// 2; cone base diameter 1, height 1 (base at y = -0.5); plane 10 × 10 in XZ
// facing up; quad 1 × 1 in XY facing -Z (towards a camera looking along +Z);
// rounded slab a 1 × 1 × 1 box with chamfered edges; disc diameter 1,
// thickness 0.1 about Y (coins).
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad, RoundedSlab, Disc, Custom };

// Triangle list with one normal per face: every triangle has its own three
// vertices, so shading comes out flat without a geometry shader.
struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return positions.size() / 3; }
  Bounds ComputeBounds() const;
};

// A mesh asset: a name, its bounds and (built on first use) its geometry.
// Shared as std::shared_ptr<Mesh>; content names primitives as "mesh:box".
class Mesh {
 public:
  // The shared primitive of that name (any case; "cube" = "box",
  // "slab"/"roundedslab" = "rounded_slab"); null for an unknown name.
  static std::shared_ptr<Mesh> Primitive(std::string_view name);
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
  static std::string_view PrimitiveName(PrimitiveType type);
  // A mesh of given geometry (bounds computed from it).
  static std::shared_ptr<Mesh> Create(std::string name, MeshData data);

  const std::string& Name() const { return name_; }
  PrimitiveType Type() const { return type_; }
  const Bounds& GetBounds() const { return bounds_; }
  const MeshData& Data() const;
  // Process-unique identity (batching key).
  uint64_t InstanceId() const { return instanceId_; }

  Mesh(std::string name, PrimitiveType type, Bounds bounds);

 private:
  std::string name_;
  PrimitiveType type_;
  Bounds bounds_;
  mutable std::shared_ptr<const MeshData> data_;
  uint64_t instanceId_;
};

}  // namespace ml
