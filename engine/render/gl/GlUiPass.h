#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/gl/GlQuadBuffer.h"

namespace ml {

class GlQuadProgram;
class GlTargets;
class GlTextureCache;
struct UiCanvasDraw;
class UiDrawList;
struct UiTexture;

// Draws the UI toolkit's frame: screen-space canvases over the finished
// view in draw order, world-space canvases (price and sold boards) inside a
// camera's view, depth-tested against the scene. Straight alpha, normal
// blending, no culling; each batch is one call with its texture and clip.
class GlUiPass {
 public:
  GlUiPass(const GlApi& gl, const GlQuadProgram& program, GlTextureCache& textures, const GlTargets& targets);

  // Takes the frame's vertices; the draw calls below read this upload.
  void Upload(const UiDrawList& list);
  // Screen canvases over a target of `width` × `height` pixels; returns
  // the draw calls made.
  int DrawScreen(const UiDrawList& list, int width, int height);
  // One world-space canvas in a camera's view (program begun by the caller).
  int DrawWorldCanvas(const UiDrawList& list, const UiCanvasDraw& canvas);

 private:
  int DrawBatches(const UiDrawList& list, const UiCanvasDraw& canvas);
  void Bind(const UiTexture& texture);

  const GlApi& gl_;
  const GlQuadProgram& program_;
  GlTextureCache& textures_;
  const GlTargets& targets_;
  GlQuadBuffer buffer_;
  const UiDrawList* uploaded_ = nullptr;
};

}  // namespace ml
