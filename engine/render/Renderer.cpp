/*
 * Manages a renderer's material slots and derives its bounds from the mesh a subclass supplies.
 * owned_ runs parallel to _materials and marks slots holding a private copy; assigning, loading or
 * cloning clears the marks of the slots it fills, and the next Materials() call copies the
 * unmarked ones. Enabling and disabling put the renderer on and off the list behind
 * ActiveRenderers().
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {
Renderer::Renderer() = default;

Renderer::~Renderer() = default;

const std::vector<Renderer*>& Renderer::ActiveRenderers() { return Enabled(); }

void Renderer::OnEnable() { List(); }

void Renderer::OnDisable() { Unlist(); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<ml::Material>> materials) {
  _materials = std::move(materials);
  owned_.assign(_materials.size(), false);
}

std::shared_ptr<ml::Material> Renderer::SharedMaterial() const {
  return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<ml::Material> material) {
  if (_materials.empty()) {
    _materials.push_back(std::move(material));
    owned_.assign(1, false);
  } else {
    // Only slot 0 becomes shared again; own copies in later slots keep their marks and are not
    // copied twice.
    _materials[0] = std::move(material);
    owned_.resize(_materials.size(), false);
    owned_[0] = false;
  }
}

const std::vector<std::shared_ptr<ml::Material>>& Renderer::Materials() {
  owned_.resize(_materials.size(), false);
  for (size_t i = 0; i < _materials.size(); ++i) {
    // An empty slot stays unmarked, so a material put there later still gets its copy.
    if (owned_[i] || !_materials[i]) continue;
    _materials[i] = _materials[i]->Instantiate();
    owned_[i] = true;
  }
  return _materials;
}

// Goes through Materials(), so this copies the other shared slots too, not just the first.
std::shared_ptr<ml::Material> Renderer::Material() {
  const auto& m = Materials();
  return m.empty() ? nullptr : m.front();
}

Bounds Renderer::LocalBounds() const {
  const Mesh* mesh = DrawMesh();
  return mesh ? mesh->GetBounds() : Bounds{};
}

Bounds Renderer::WorldBounds() const { return LocalBounds().Transformed(GetTransform().LocalToWorldMatrix()); }

void Renderer::Fields(FieldVisitor& f) {
  f("_materials", _materials);
  f("_blobShadow", _blobShadow);
  f("_blobShadowSize", _blobShadowSize);
  // Content loading replaces the whole list: the slots are shared again.
  owned_.assign(_materials.size(), false);
}

void Renderer::CopyRendererFields(const Renderer& other) {
  _materials = other._materials;
  _blobShadow = other._blobShadow;
  _blobShadowSize = other._blobShadowSize;
  // A clone shares the slots, even those the original made its own.
  owned_.assign(_materials.size(), false);
}

}  // namespace ml
