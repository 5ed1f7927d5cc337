/*
 * Connects meshes and materials to the drawing base class. Both renderer types keep one mesh
 * pointer that may be null, which the render list skips, and leave material slots and the
 * remaining fields to Renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflect/FieldVisitor.h"

namespace ml {

MeshRenderer::MeshRenderer(std::shared_ptr<ml::Mesh> mesh, std::shared_ptr<ml::Material> material)
    : _mesh(std::move(mesh)) {
  // Without a material the slots stay as the base class set them up.
  if (material) SetSharedMaterial(std::move(material));
}

MeshRenderer::MeshRenderer(std::string_view primitiveName, std::shared_ptr<ml::Material> material)
    : MeshRenderer(ml::Mesh::Primitive(primitiveName), std::move(material)) {}

// An unknown name also discards the mesh held before.
bool MeshRenderer::SetMesh(std::string_view primitiveName) {
  _mesh = ml::Mesh::Primitive(primitiveName);
  return _mesh != nullptr;
}

void MeshRenderer::Fields(FieldVisitor& f) {
  f("_mesh", _mesh);
  Renderer::Fields(f);
}

void MeshRenderer::CopyFieldsFrom(const MeshRenderer& other) {
  _mesh = other._mesh;
  CopyRendererFields(other);
}

SkinnedMeshRenderer::SkinnedMeshRenderer(std::shared_ptr<ml::Mesh> mesh, std::shared_ptr<ml::Material> material)
    : _sharedMesh(std::move(mesh)) {
  if (material) SetSharedMaterial(std::move(material));
}

void SkinnedMeshRenderer::Fields(FieldVisitor& f) {
  f("_sharedMesh", _sharedMesh);
  Renderer::Fields(f);
}

void SkinnedMeshRenderer::CopyFieldsFrom(const SkinnedMeshRenderer& other) {
  _sharedMesh = other._sharedMesh;
  CopyRendererFields(other);
}

}  // namespace ml
