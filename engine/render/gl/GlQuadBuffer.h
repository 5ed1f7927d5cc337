#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/render/gl/GlApi.h"

namespace ml {

// A stream of quads refilled every frame: four vertices per quad (lower
// left, upper left, upper right, lower right) drawn as triangles 0-1-2 and
// 2-3-0 through an index pattern that grows with the largest upload.
class GlQuadBuffer {
 public:
  // Where the attributes sit in one vertex (float components, offsets in
  // bytes); position has 2 or 3 components.
  struct Layout {
    int positionComponents = 3;
    GLsizei stride = 0;
    size_t uvOffset = 0;
    size_t colorOffset = 0;
  };

  GlQuadBuffer(const GlApi& gl, Layout layout);
  ~GlQuadBuffer();
  GlQuadBuffer(const GlQuadBuffer&) = delete;
  GlQuadBuffer& operator=(const GlQuadBuffer&) = delete;

  // Replaces the contents; `vertexCount` is a multiple of four.
  void Upload(const void* vertices, size_t vertexCount);
  // Draws quads [firstQuad, firstQuad + quadCount) of the last upload.
  void Draw(uint32_t firstQuad, uint32_t quadCount) const;
  size_t QuadCount() const { return quads_; }

 private:
  void EnsureIndices(size_t quads);

  const GlApi& gl_;
  Layout layout_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ebo_ = 0;
  size_t vboBytes_ = 0;
  size_t indexedQuads_ = 0;
  size_t quads_ = 0;
};

}  // namespace ml
