#pragma once
#include <vector>

#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace ml {

class Camera;
struct ParticleDrawData;

struct ParticleVertex {
  Vec3 position;
  Vec2 uv;  // (0, 0) lower left of the quad, v up
  Color color;
};

// The camera's frame for facing particles: its axes, and how big the view
// is at a given depth (for the on-screen size limits).
struct BillboardView {
  Vec3 eye, right, up, forward;
  bool orthographic = false;
  float halfHeightPerDepth = 0.577f;  // tan(fov / 2), or the ortho half height
  static BillboardView Of(const Camera& camera);
  float ViewHeightAt(Vec3 point) const;
};

// Turns live particles into quads of four vertices (lower left, upper
// left, upper right, lower right): facing the camera plane, stretched
// along their screen velocity, lying flat, or standing upright.
class ParticleBillboards {
 public:
  static void Append(const ParticleDrawData& p, const ParticleSystemRenderer& style, const BillboardView& view,
                     Color tint, std::vector<ParticleVertex>& out);
};

}  // namespace ml
