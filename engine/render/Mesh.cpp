/*
 * Hands out meshes by name, by type or from given geometry. Primitives come from a process-wide
 * cache that is filled on demand; they carry their bounds at once, while their vertices are built
 * at the first Data() call and then kept. Meshes from Create hold their geometry from the start.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cctype>
#include <mutex>

#include "engine/render/MeshGeometry.h"

namespace ml {
namespace {

std::atomic<uint64_t> g_nextMeshId{1};

struct NamedPrimitive {
  std::string_view name;
  PrimitiveType type;
};

// PrimitiveName returns the first entry of a type, so the main name must stand before its aliases:
// Box gives "box", not "cube".
constexpr std::array<NamedPrimitive, 13> NAMES{{
    {"box", PrimitiveType::Box},
    {"cube", PrimitiveType::Box},
    {"sphere", PrimitiveType::Sphere},
    {"cylinder", PrimitiveType::Cylinder},
    {"capsule", PrimitiveType::Capsule},
    {"cone", PrimitiveType::Cone},
    {"plane", PrimitiveType::Plane},
    {"quad", PrimitiveType::Quad},
    {"rounded_slab", PrimitiveType::RoundedSlab},
    {"roundedslab", PrimitiveType::RoundedSlab},
    {"slab", PrimitiveType::RoundedSlab},
    {"disc", PrimitiveType::Disc},
    {"coin", PrimitiveType::Disc},
}};

// Only a is lowered, so b must already be lower case, as the NAMES entries are.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

}  // namespace

Bounds MeshData::ComputeBounds() const {
  if (positions.empty()) return {};
  Vec3 lo = positions.front(), hi = positions.front();
  for (const Vec3& p : positions) {
    lo = Vec3::Min(lo, p);
    hi = Vec3::Max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

Mesh::Mesh(std::string name, PrimitiveType type, Bounds bounds)
    : name_(std::move(name)), type_(type), bounds_(bounds), instanceId_(g_nextMeshId++) {}

std::string_view Mesh::PrimitiveName(PrimitiveType type) {
  for (const auto& n : NAMES)
    if (n.type == type) return n.name;
  return "custom";
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  // Custom is also the cache's size, so as an index it would lie one past the end.
  if (type == PrimitiveType::Custom) return nullptr;
  // Primitives are immutable and shared for the whole process.
  static std::array<std::shared_ptr<Mesh>, static_cast<size_t>(PrimitiveType::Custom)> cache;
  static std::mutex lock;
  // Held over both the check and the creation, so two threads asking for one type get the same
  // mesh.
  std::lock_guard guard(lock);
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = std::make_shared<Mesh>(std::string(PrimitiveName(type)), type, MeshGeometry::PrimitiveBounds(type));
  return slot;
}

std::shared_ptr<Mesh> Mesh::Primitive(std::string_view name) {
  for (const auto& n : NAMES)
    if (SameName(name, n.name)) return Primitive(n.type);
  return nullptr;
}

std::shared_ptr<Mesh> Mesh::Create(std::string name, MeshData data) {
  auto mesh = std::make_shared<Mesh>(std::move(name), PrimitiveType::Custom, data.ComputeBounds());
  // Moves data away, so the bounds have to be taken before this.
  mesh->data_ = std::make_shared<const MeshData>(std::move(data));
  return mesh;
}

const MeshData& Mesh::Data() const {
  if (!data_) data_ = std::make_shared<const MeshData>(MeshGeometry::Build(type_));
  return *data_;
}

}  // namespace ml
