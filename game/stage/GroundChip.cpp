/*
 * Repaints a ground piece when BiomeChanged arrives. The event carries no biome, so Repaint reads
 * the current one from BiomeGenerator, which has to store it before sending the event.
 */
#include "game/stage/GroundChip.h"

#include "engine/reflect/FieldVisitor.h"
#include "game/core/InGameEvents.h"
#include "game/stage/BiomeGenerator.h"

namespace ml {

void GroundChip::Fields(FieldVisitor& f) {
  f("_surfaceMesh", _surfaceMesh);
  f("_edgeMeshes", _edgeMeshes);
}

void GroundChip::Awake() { InGameEvents::Subscribe(this); }

void GroundChip::OnDestroy() { InGameEvents::Dispose(this); }

void GroundChip::OnTriggerEvent(GameEventType eventType) {
  if (eventType == GameEventType::BiomeChanged) Repaint();
}

void GroundChip::Repaint() {
  const BiomeInfo* biome = BiomeGenerator::CurrentBiome();
  if (!biome) return;
  if (MeshRenderer* surface = _surfaceMesh.Get()) surface->SetMaterial(biome->GroundSurfaceMat());
  for (const Ref<MeshRenderer>& edge : _edgeMeshes) {
    // An unset edge reference is skipped and the remaining edges are still painted.
    if (MeshRenderer* r = edge.Get()) r->SetMaterial(biome->GroundEdgeMat());
  }
}

}  // namespace ml
