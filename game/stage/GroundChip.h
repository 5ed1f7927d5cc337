#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

// A ground piece of a course chip. On BiomeChanged it takes the current
// biome's surface material on its walkable top and the edge material on
// every side piece; until the first change it keeps its template's look.
class GroundChip : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;

  // Paints the piece with the current biome (nothing before the first biome).
  void Repaint();

  MeshRenderer* SurfaceMesh() const { return _surfaceMesh.Get(); }
  const std::vector<Ref<MeshRenderer>>& EdgeMeshes() const { return _edgeMeshes; }

 private:
  Ref<MeshRenderer> _surfaceMesh;
  std::vector<Ref<MeshRenderer>> _edgeMeshes;
};

}  // namespace ml
