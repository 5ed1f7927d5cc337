#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

class Material;

enum class ParticleRenderMode { Billboard, StretchedBillboard, HorizontalBillboard, VerticalBillboard };
ML_ENUM_NAMES(ParticleRenderMode, Billboard, StretchedBillboard, HorizontalBillboard, VerticalBillboard)
enum class ParticleSortMode { None, Distance, OldestInFront, YoungestInFront };
ML_ENUM_NAMES(ParticleSortMode, None, Distance, OldestInFront, YoungestInFront)

// How the particle system on the same object is drawn: camera-facing quads
// of `material`, ordered among transparent things by sorting layer, order
// and (optionally) per particle. Plain data for the render backend.
class ParticleSystemRenderer : public Component {
 public:
  std::shared_ptr<Material> material;
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  // Stretched billboards: length = size * lengthScale + speed * velocityScale.
  float lengthScale = 2;
  float velocityScale = 0;
  ParticleSortMode sortMode = ParticleSortMode::None;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // Limits of a particle's on-screen size, as fractions of the view height.
  float minParticleSize = 0;
  float maxParticleSize = 0.5f;

  void Fields(FieldVisitor& f) override;
};

}  // namespace ml
