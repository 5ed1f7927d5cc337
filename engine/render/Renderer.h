#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledRegistry.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ml {

// Base of everything drawn in the 3D view: material slots, visibility and
// the blob-shadow flag. Like the common C# engine, SharedMaterials() are
// the assets as assigned, while Materials() gives this renderer its own
// copies on first access (replacing the shared ones in its slots), so a
// change to them touches no other renderer.
class Renderer : public Component, public EnabledRegistry<Renderer> {
 public:
  Renderer();
  ~Renderer() override;

  const std::vector<std::shared_ptr<ml::Material>>& SharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<ml::Material>> materials);
  std::shared_ptr<ml::Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<ml::Material> material);

  // This renderer's own instances, made on first access per slot. A
  // material assigned later (SetMaterial/SetSharedMaterial) is shared again
  // until the next access copies it.
  const std::vector<std::shared_ptr<ml::Material>>& Materials();
  // The first own instance (null when the renderer has no slot).
  std::shared_ptr<ml::Material> Material();
  // Assigns slot 0 (adding it if needed).
  void SetMaterial(std::shared_ptr<ml::Material> material) { SetSharedMaterial(std::move(material)); }
  void SetMaterials(std::vector<std::shared_ptr<ml::Material>> materials) { SetSharedMaterials(std::move(materials)); }

  // A soft dark disc drawn on the ground below the object.
  bool CastsBlobShadow() const { return _blobShadow; }
  void SetCastsBlobShadow(bool on) { _blobShadow = on; }
  // Disc diameter in metres; 0 sizes it from the world bounds.
  float BlobShadowSize() const { return _blobShadowSize; }
  void SetBlobShadowSize(float size) { _blobShadowSize = size; }

  // The mesh drawn (null: nothing to draw).
  virtual const Mesh* DrawMesh() const { return nullptr; }
  Bounds LocalBounds() const;
  // World-space box around the drawn mesh.
  Bounds WorldBounds() const;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // Renderers that are enabled on active objects, in any world.
  static const std::vector<Renderer*>& ActiveRenderers();

 protected:
  // What Fields() lists, for the derived types' direct copies in clones.
  void CopyRendererFields(const Renderer& other);

 private:
  std::vector<std::shared_ptr<ml::Material>> _materials;
  std::vector<bool> owned_;  // slot holds this renderer's own instance
  bool _blobShadow = false;
  float _blobShadowSize = 0.f;
};

}  // namespace ml
