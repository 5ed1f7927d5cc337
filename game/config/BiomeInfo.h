/*
 * Holds the look of one biome behind read-only accessors, with Fields as the way in for a visitor.
 */
#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/Sprite.h"
#include "game/config/Biome.h"

namespace ml {

// The look of one biome.
class BiomeInfo {
 public:
  // The type needs its ml:: prefix because this accessor hides the enum's name inside the class.
  ml::Biome Biome() const { return _biome; }
  const Sprite& StageProgressImage() const { return _stageProgressImage; }
  Color FogColor() const { return _fogColor; }
  const std::shared_ptr<Material>& SkyBoxMat() const { return _skyBoxMat; }
  const std::shared_ptr<Material>& GroundSurfaceMat() const { return _groundSurfaceMat; }
  const std::shared_ptr<Material>& GroundEdgeMat() const { return _groundEdgeMat; }

  void Fields(FieldVisitor& f);

 private:
  ml::Biome _biome = ml::Biome::YellowGround;
  Sprite _stageProgressImage;
  Color _fogColor;
  // Null until filled, so a blank entry hands out null materials.
  std::shared_ptr<Material> _skyBoxMat;
  std::shared_ptr<Material> _groundSurfaceMat;
  std::shared_ptr<Material> _groundEdgeMat;
};

}  // namespace ml
