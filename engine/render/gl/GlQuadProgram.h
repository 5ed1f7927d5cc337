#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace ml {

struct Rect;

// How a quad's texture is read.
enum class GlQuadSample {
  Color,         // vertex colour times texture, v as uploaded
  ColorFlipped,  // the same with v running down the image
  Coverage,      // glyph atlas: vertex colour, alpha times coverage
};

// The quad shader and its uniforms, shared by the UI and particle passes.
class GlQuadProgram {
 public:
  bool Build(const GlApi& gl, std::string* error);
  // Binds the program with a view, the eye for fog and the fog itself
  // (`fogMode` 0 turns it off; blending that adds light fades to black).
  void Begin(const Mat4& viewProj, Vec3 eye, float fogMode, Color fogColor) const;
  void SetModel(const Mat4& model) const;
  // Drops fragments outside `clip` (null: none).
  void SetClip(const Rect* clip) const;
  void SetTexture(GLuint texture, GlQuadSample sample) const;
  void SetFogColor(Color c) const;

 private:
  const GlApi* gl_ = nullptr;
  GlProgram program_;
  GLint viewProj_ = -1, model_ = -1, texture_ = -1, sample_ = -1, flip_ = -1, clip_ = -1, eye_ = -1, fog_ = -1,
        fogColor_ = -1;
};

}  // namespace ml
