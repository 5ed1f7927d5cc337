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

// The quad shader and its uniforms, shared by the UI and particle passes:
// with fog for quads in the scene, without for the screen's UI.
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
  struct Variant {
    GlProgram program;
    GLint viewProj = -1, model = -1, texture = -1, sample = -1, flip = -1, clip = -1, eye = -1, fog = -1, fogColor = -1;
    bool Build(const GlApi& gl, const char* defines, std::string* error);
  };
  const GlApi* gl_ = nullptr;
  Variant plain_;
  Variant fogged_;
  mutable const Variant* current_ = &plain_;  // the one Begin bound
};

}  // namespace ml
