#include "engine/render/IndexedMesh.h"

#include <cstring>
#include <unordered_map>

namespace ml {
namespace {

// A vertex as its bits: welding only what is bit for bit the same keeps
// every shaded value as it was (0 and -0 stay apart).
struct VertexKey {
  uint32_t bits[8];
  bool operator==(const VertexKey& o) const { return std::memcmp(bits, o.bits, sizeof bits) == 0; }
};

struct VertexKeyHash {
  size_t operator()(const VertexKey& k) const {
    uint64_t h = 1469598103934665603ull;
    for (const uint32_t b : k.bits) h = (h ^ b) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

VertexKey KeyOf(const MeshData& d, size_t i) {
  const Vec3 p = d.positions[i];
  const Vec3 n = i < d.normals.size() ? d.normals[i] : Vec3{};
  const Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2{};
  const float f[8] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
  VertexKey k;
  std::memcpy(k.bits, f, sizeof f);
  return k;
}

}  // namespace

IndexedMesh IndexedMesh::Of(const MeshData& data) {
  IndexedMesh out;
  const size_t count = data.TriangleCount() * 3;
  out.indices.reserve(count);
  std::unordered_map<VertexKey, uint32_t, VertexKeyHash> seen;
  seen.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const auto [it, added] = seen.try_emplace(KeyOf(data, i), static_cast<uint32_t>(out.vertices.size()));
    if (added) out.vertices.push_back(static_cast<uint32_t>(i));
    out.indices.push_back(it->second);
  }
  return out;
}

}  // namespace ml
