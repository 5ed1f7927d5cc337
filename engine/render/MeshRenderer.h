#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Renderer.h"

namespace ml {

// Draws a mesh (a shared primitive by name, or any shared mesh) with its
// material slots; the first slot covers the whole mesh.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<ml::Mesh> mesh, std::shared_ptr<ml::Material> material = nullptr);
  // A primitive by name ("box", "sphere", ...); an unknown name leaves no mesh.
  explicit MeshRenderer(std::string_view primitiveName, std::shared_ptr<ml::Material> material = nullptr);

  const std::shared_ptr<ml::Mesh>& Mesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<ml::Mesh> mesh) { _mesh = std::move(mesh); }
  // False (and no mesh) for an unknown primitive name.
  bool SetMesh(std::string_view primitiveName);

  const ml::Mesh* DrawMesh() const override { return _mesh.get(); }
  void Fields(FieldVisitor& f) override;
  void CopyFieldsFrom(const MeshRenderer& other);

 private:
  std::shared_ptr<ml::Mesh> _mesh;
};

// A character's body. Our characters are rigid capsule figures, so it
// draws like a mesh renderer. It is a sibling type, not a MeshRenderer:
// effects such as the object vanish visit skinned and plain renderers in
// separate passes and must not see one renderer twice.
class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  explicit SkinnedMeshRenderer(std::shared_ptr<ml::Mesh> mesh, std::shared_ptr<ml::Material> material = nullptr);

  const std::shared_ptr<ml::Mesh>& SharedMesh() const { return _sharedMesh; }
  void SetSharedMesh(std::shared_ptr<ml::Mesh> mesh) { _sharedMesh = std::move(mesh); }

  const ml::Mesh* DrawMesh() const override { return _sharedMesh.get(); }
  void Fields(FieldVisitor& f) override;
  void CopyFieldsFrom(const SkinnedMeshRenderer& other);

 private:
  std::shared_ptr<ml::Mesh> _sharedMesh;
};

}  // namespace ml
