/*
 * Streams quads to the GPU and draws ranges of them with a shared index pattern. The constructor
 * records the vertex layout once in a vertex array; Upload then refills the vertex buffer, growing
 * the indices when needed, and Draw addresses quads of that upload by number.
 */
#include "engine/render/gl/GlQuadBuffer.h"

#include <algorithm>
#include <vector>

#include "engine/render/gl/GlShaders.h"

namespace ml {

GlQuadBuffer::GlQuadBuffer(const GlApi& gl, Layout layout) : gl_(gl), layout_(layout) {
  gl_.GenVertexArrays(1, &vao_);
  gl_.GenBuffers(1, &vbo_);
  gl_.GenBuffers(1, &ebo_);
  gl_.BindVertexArray(vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  gl_.EnableVertexAttribArray(GlShaders::QUAD_POSITION);
  gl_.VertexAttribPointer(GlShaders::QUAD_POSITION, layout_.positionComponents, GL_FLOAT, GL_FALSE, layout_.stride,
                          nullptr);
  gl_.EnableVertexAttribArray(GlShaders::QUAD_UV);
  gl_.VertexAttribPointer(GlShaders::QUAD_UV, 2, GL_FLOAT, GL_FALSE, layout_.stride,
                          reinterpret_cast<const void*>(layout_.uvOffset));
  gl_.EnableVertexAttribArray(GlShaders::QUAD_COLOR);
  gl_.VertexAttribPointer(GlShaders::QUAD_COLOR, 4, GL_FLOAT, GL_FALSE, layout_.stride,
                          reinterpret_cast<const void*>(layout_.colorOffset));
  // Unbound so that a later element buffer binding elsewhere does not replace the one recorded
  // here.
  gl_.BindVertexArray(0);
}

GlQuadBuffer::~GlQuadBuffer() {
  gl_.DeleteBuffers(1, &ebo_);
  gl_.DeleteBuffers(1, &vbo_);
  gl_.DeleteVertexArrays(1, &vao_);
}

void GlQuadBuffer::EnsureIndices(size_t quads) {
  if (quads <= indexedQuads_) return;
  // At least doubling keeps rebuilds rare: after 100 quads, a request for 101 makes room for 200.
  indexedQuads_ = std::max(quads, indexedQuads_ * 2);
  std::vector<uint32_t> indices;
  indices.reserve(indexedQuads_ * 6);
  for (uint32_t q = 0; q < indexedQuads_; ++q) {
    const uint32_t v = q * 4;
    // Quad 1 gives 4, 5, 6, 6, 7, 4.
    indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 3, v});
  }
  // The element binding is part of the vertex array's state.
  gl_.BindVertexArray(vao_);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  gl_.BindVertexArray(0);
}

void GlQuadBuffer::Upload(const void* vertices, size_t vertexCount) {
  quads_ = vertexCount / 4;
  // quads_ is already 0 here, so Draw ignores any range until the next upload.
  if (quads_ == 0) return;
  EnsureIndices(quads_);
  const size_t bytes = quads_ * 4 * static_cast<size_t>(layout_.stride);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Fresh storage every frame, so the driver need not wait for the last one.
  vboBytes_ = std::max(bytes, vboBytes_);
  // The size never shrinks, and the attribute pointers stay valid because the buffer keeps its
  // name.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
}

void GlQuadBuffer::Draw(uint32_t firstQuad, uint32_t quadCount) const {
  if (quadCount == 0 || firstQuad + quadCount > quads_) return;
  gl_.BindVertexArray(vao_);
  // With an element buffer bound, the last argument is a byte offset: quad 3 starts at 3 * 6 * 4 =
  // 72.
  gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(firstQuad) * 6 * sizeof(uint32_t)));
}

}  // namespace ml
