/*
 * Hands each drawing setting to a field visitor under a fixed name, so content can be read into
 * the members by name.
 */
#include "engine/anim/ParticleSystemRenderer.h"

namespace ml {

void ParticleSystemRenderer::Fields(FieldVisitor& f) {
  f("material", material);
  f("renderMode", renderMode);
  f("lengthScale", lengthScale);
  f("velocityScale", velocityScale);
  f("sortMode", sortMode);
  f("sortingLayerName", sortingLayerName);
  f("sortingOrder", sortingOrder);
  f("minParticleSize", minParticleSize);
  f("maxParticleSize", maxParticleSize);
}

}  // namespace ml
