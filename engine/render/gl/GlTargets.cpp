/*
 * Builds off-screen framebuffers on demand and keeps one per render texture, keyed by instance id.
 * A surface is drawn through DrawFbo, then Resolve brings a multisampled image into the colour
 * texture that can be sampled. Ensure is where a surface's GL objects are made, and Free is where
 * they are deleted and the record reset. Surfaces passed in from outside stay the caller's to
 * free; the destructor releases just the cached ones.
 */
#include "engine/render/gl/GlTargets.h"

#include <algorithm>

#include "engine/render/RenderTexture.h"

namespace ml {

GlTargets::~GlTargets() {
  for (auto& [id, s] : textures_) Free(s);
}

int GlTargets::MaxSamples() const {
  GLint n = 1;
  gl_.GetIntegerv(GL_MAX_SAMPLES, &n);
  return std::max(1, static_cast<int>(n));
}

bool GlTargets::Complete() const {
  // GLES 3.0 makes RGBA8 and 24-bit depth renderable at any size and sample
  // count up to the maximum, so these targets are always complete there; and
  // WebGL answers the question with a round trip that waits for every command
  // queued before it, the first frame's shader compiles included.
  return gl_.IsEs() || gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlTargets::Free(GlSurface& s) {
  if (s.fbo) gl_.DeleteFramebuffers(1, &s.fbo);
  if (s.msaaFbo) gl_.DeleteFramebuffers(1, &s.msaaFbo);
  if (s.colorTexture) gl_.DeleteTextures(1, &s.colorTexture);
  GLuint rbs[3] = {s.depth, s.msaaColor, s.msaaDepth};
  for (GLuint rb : rbs)
    if (rb) gl_.DeleteRenderbuffers(1, &rb);
  // Zeroing the names makes a second Free harmless; it also puts revision back to UINT64_MAX.
  s = GlSurface{};
}

bool GlTargets::Ensure(GlSurface& s, int width, int height, int samples, bool withDepth) {
  // Clamped before the comparison: a request for 8 samples where the driver allows 4 is stored as
  // 4, so the next identical request matches and nothing is rebuilt.
  samples = std::clamp(samples, 1, MaxSamples());
  if (s.fbo && s.width == width && s.height == height && s.samples == samples) return true;
  Free(s);
  s.width = width;
  s.height = height;
  s.samples = samples;

  gl_.GenTextures(1, &s.colorTexture);
  gl_.BindTexture(GL_TEXTURE_2D, s.colorTexture);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl_.GenFramebuffers(1, &s.fbo);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.colorTexture, 0);
  auto makeDepth = [&](GLuint& rb, int n) {
    gl_.GenRenderbuffers(1, &rb);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, rb);
    gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, width, height);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
  };
  // With MSAA the depth buffer belongs to the multisampled framebuffer, where drawing happens, so
  // the resolved one gets colour alone.
  if (withDepth && samples == 1) makeDepth(s.depth, 0);
  bool ok = Complete();

  if (ok && samples > 1) {
    gl_.GenFramebuffers(1, &s.msaaFbo);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, s.msaaFbo);
    gl_.GenRenderbuffers(1, &s.msaaColor);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, s.msaaColor);
    // Same format and size as the colour texture, as GLES 3.0 requires of a multisample resolve
    // blit.
    gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.msaaColor);
    if (withDepth) makeDepth(s.msaaDepth, samples);
    ok = Complete();
  }
  // A rebuild ends on framebuffer 0, while the early return above leaves the binding alone, so
  // callers bind DrawFbo themselves afterwards.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) Free(s);
  return ok;
}

void GlTargets::Resolve(const GlSurface& s) {
  if (!s.msaaFbo) return;
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, s.msaaFbo);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, s.fbo);
  gl_.BlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

GlSurface& GlTargets::ForTexture(const RenderTexture& rt) {
  GlSurface& s = textures_[rt.InstanceId()];
  if (s.revision != rt.Revision()) {
    Free(s);
    s.revision = rt.Revision();
  }
  Ensure(s, rt.Width(), rt.Height(), rt.AntiAliasing(), rt.DepthBits() > 0);
  // Ensure may have called Free, which resets the revision; unless it is written again, the next
  // call would see a mismatch and rebuild the surface.
  s.revision = rt.Revision();
  return s;
}

GLuint GlTargets::TextureOf(const RenderTexture& rt) const {
  auto it = textures_.find(rt.InstanceId());
  return it == textures_.end() ? 0 : it->second.colorTexture;
}

}  // namespace ml
