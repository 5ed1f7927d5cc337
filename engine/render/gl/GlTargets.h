#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

namespace ml {

class RenderTexture;

// An off-screen framebuffer: a colour texture (+ depth) to sample or read,
// and, with MSAA, a multisampled framebuffer drawn first and resolved into it.
struct GlSurface {
  int width = 0;
  int height = 0;
  int samples = 1;
  GLuint fbo = 0;  // resolved target (colour texture)
  GLuint colorTexture = 0;
  GLuint depth = 0;
  GLuint msaaFbo = 0;
  GLuint msaaColor = 0;
  GLuint msaaDepth = 0;
  uint64_t revision = UINT64_MAX;

  // Framebuffer to draw into (the multisampled one when there is one).
  GLuint DrawFbo() const { return msaaFbo ? msaaFbo : fbo; }
};

// Makes, resizes and frees the off-screen surfaces: the scaled/multisampled
// main view, the screenshot target and every render texture cameras use.
class GlTargets {
 public:
  explicit GlTargets(const GlApi& gl) : gl_(gl) {}
  ~GlTargets();
  GlTargets(const GlTargets&) = delete;
  GlTargets& operator=(const GlTargets&) = delete;

  // (Re)makes `s` when its size or samples differ; false if incomplete.
  bool Ensure(GlSurface& s, int width, int height, int samples, bool withDepth = true);
  void Free(GlSurface& s);
  // Copies the multisampled image into the colour texture.
  void Resolve(const GlSurface& s);
  GlSurface& ForTexture(const RenderTexture& rt);
  // The colour texture of a render texture (0 before a camera drew into it).
  GLuint TextureOf(const RenderTexture& rt) const;
  int MaxSamples() const;

 private:
  // Whether the bound framebuffer is complete.
  bool Complete() const;

  const GlApi& gl_;
  std::unordered_map<uint64_t, GlSurface> textures_;
};

}  // namespace ml
