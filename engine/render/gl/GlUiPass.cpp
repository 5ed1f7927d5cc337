/*
 * Draws a UI draw list as textured quads, canvas by canvas. Both drawing entry points set blend
 * and depth state and then go through DrawBatches, which uploads the list if it is not the current
 * one, and for each batch binds a texture, sets the clip and issues one draw. DrawScreen begins
 * the quad program itself; DrawWorldCanvas just sets the model matrix and relies on the caller's
 * begin.
 */
#include "engine/render/gl/GlUiPass.h"

#include "engine/render/gl/GlQuadProgram.h"
#include "engine/render/gl/GlTargets.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/UiDrawList.h"

namespace ml {

GlUiPass::GlUiPass(const GlApi& gl, const GlQuadProgram& program, GlTextureCache& textures, const GlTargets& targets)
    : gl_(gl),
      program_(program),
      textures_(textures),
      targets_(targets),
      buffer_(gl, {2, sizeof(UiVertex), offsetof(UiVertex, uv), offsetof(UiVertex, color)}) {}

void GlUiPass::Upload(const UiDrawList& list) {
  static_assert(sizeof(UiVertex) == 8 * sizeof(float), "UiVertex is uploaded as it is");
  buffer_.Upload(list.Vertices().data(), list.Vertices().size());
  uploaded_ = &list;
}

void GlUiPass::Bind(const UiTexture& t) {
  switch (t.kind) {
    case UiTextureKind::None: program_.SetTexture(textures_.White(), GlQuadSample::Color); return;
    case UiTextureKind::Image: {
      // A missing file was logged once; its quads keep their colour.
      const GLuint id = textures_.Asset(t.path, false);
      program_.SetTexture(id ? id : textures_.White(), GlQuadSample::ColorFlipped);
      return;
    }
    // Without a font the clear texture stands in: its red is 0 and coverage multiplies alpha, so
    // the quads leave no mark.
    case UiTextureKind::GlyphAtlas:
      program_.SetTexture(t.font ? textures_.Atlas(*t.font) : textures_.Clear(), GlQuadSample::Coverage);
      return;
    case UiTextureKind::RenderTexture: {
      const GLuint id = t.renderTexture ? targets_.TextureOf(*t.renderTexture) : 0;
      program_.SetTexture(id ? id : textures_.Clear(), GlQuadSample::ColorFlipped);
      return;
    }
  }
}

int GlUiPass::DrawBatches(const UiDrawList& list, const UiCanvasDraw& canvas) {
  // Lists are told apart by address alone, so one refilled in place needs an explicit Upload, or
  // the old vertices are drawn.
  if (uploaded_ != &list) Upload(list);
  int calls = 0;
  const auto& batches = list.Batches();
  for (uint32_t i = canvas.firstBatch; i < canvas.firstBatch + canvas.batchCount && i < batches.size(); ++i) {
    const UiDrawBatch& b = batches[i];
    if (b.vertexCount < 4) continue;
    Bind(list.Textures()[b.texture]);
    program_.SetClip(b.clipped ? &b.clip : nullptr);
    // The buffer counts in quads of four vertices: firstVertex 8 with vertexCount 12 draws three
    // quads starting at quad 2.
    buffer_.Draw(b.firstVertex / 4, b.vertexCount / 4);
    ++calls;
  }
  return calls;
}

int GlUiPass::DrawScreen(const UiDrawList& list, int width, int height) {
  bool any = false;
  for (const UiCanvasDraw& c : list.Canvases()) any = any || (!c.worldSpace && c.batchCount > 0);
  if (!any) return 0;
  // Vertices are in the UI's screen pixels, which may differ from the
  // target's (a capture at another size): the projection maps one on the other.
  const float sw = list.screenSize.x > 0 ? list.screenSize.x : static_cast<float>(width);
  const float sh = list.screenSize.y > 0 ? list.screenSize.y : static_cast<float>(height);
  program_.Begin(Mat4::Ortho(0, sw, 0, sh, -1, 1), {}, 0.f, {});
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.DepthMask(GL_FALSE);
  gl_.Enable(GL_BLEND);
  // Alpha has its own source factor of ONE so that an opaque target stays opaque: 0.5 over 1 gives
  // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  int calls = 0;
  for (const UiCanvasDraw& c : list.Canvases())
    if (!c.worldSpace) calls += DrawBatches(list, c);
  gl_.Disable(GL_BLEND);
  // glClear obeys the depth mask, so leaving it off would keep a later depth clear from taking
  // effect.
  gl_.DepthMask(GL_TRUE);
  return calls;
}

// Returns with blending on and depth writes off; whoever draws opaque surfaces next has to restore
// both.
int GlUiPass::DrawWorldCanvas(const UiDrawList& list, const UiCanvasDraw& canvas) {
  program_.SetModel(canvas.localToWorld);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);  // boards are seen from either side
  gl_.DepthMask(GL_FALSE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  return DrawBatches(list, canvas);
}

}  // namespace ml
