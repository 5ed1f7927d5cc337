#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/gl/GlQuadBuffer.h"
#include "engine/render/gl/ParticleBillboards.h"

namespace ml {

class Camera;
struct Frustum;
class GlQuadProgram;
class GlTextureCache;
class ParticleSystemRenderer;

// Draws live particles as camera-facing quads with their system's renderer
// material: its texture and colour, alpha or additive blending (alpha
// without a material). Systems outside the view are skipped; neighbours in
// the drawing order that share texture and blending go in one call. A frame
// shows at most the quality level's particle budget; over it, every system
// gives up the same share of its particles.
class GlParticlePass {
 public:
  // One system's quads in the last build, and how it sorts among the other
  // see-through things of the view.
  struct Group {
    float distance = 0;
    int queue = 0;
    int sortingOrder = 0;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    GLuint texture = 0;
    bool additive = false;
    GLenum src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
    bool SameState(const Group& o) const {
      return texture == o.texture && additive == o.additive && src == o.src && dst == o.dst;
    }
  };

  GlParticlePass(const GlApi& gl, const GlQuadProgram& program, GlTextureCache& textures);

  // Collects and builds the quads of every particle system `camera` sees
  // (up to `budget` particles in all).
  void Build(const Camera& camera, int budget);
  const std::vector<Group>& Groups() const { return groups_; }
  // Lays the quads out in the order the groups will be drawn (indices into
  // Groups(), each once) and uploads them, so neighbours can share a call.
  void Upload(const std::vector<uint32_t>& drawOrder);
  // Draws groups [first, first + count) of the upload order, which must
  // share their state (program begun by the caller); returns the draw calls.
  int Draw(size_t first, size_t count, Color fogColor) const;
  int ParticleCount() const { return particles_; }

  // Scales emission for the quality level in force (1 at the default level).
  static void ApplyQualityLevel();

 private:
  struct Source {
    const ParticleSystem* system;
    const ParticleSystemRenderer* renderer;
  };
  void Collect(const Camera& camera);
  void Sort(const ParticleSystemRenderer& style, const BillboardView& view);
  // Whether the quads appended from `fromVertex` on reach into the view.
  bool InView(const Frustum& frustum, size_t fromVertex) const;

  const GlApi& gl_;
  const GlQuadProgram& program_;
  GlTextureCache& textures_;
  GlQuadBuffer buffer_;
  std::vector<Source> sources_;
  std::vector<ParticleDrawData> scratch_;
  std::vector<ParticleVertex> vertices_;
  std::vector<ParticleVertex> ordered_;
  std::vector<Group> groups_;
  std::vector<Group> drawn_;  // groups_ in upload order
  int particles_ = 0;
};

}  // namespace ml
