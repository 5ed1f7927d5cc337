/*
 * Lists the fields of a biome entry for a FieldVisitor, each under its member's name.
 */
#include "game/config/BiomeInfo.h"

namespace ml {

void BiomeInfo::Fields(FieldVisitor& f) {
  f("_biome", _biome);
  f("_stageProgressImage", _stageProgressImage);
  f("_fogColor", _fogColor);
  f("_skyBoxMat", _skyBoxMat);
  f("_groundSurfaceMat", _groundSurfaceMat);
  f("_groundEdgeMat", _groundEdgeMat);
}

}  // namespace ml
