#include "engine/render/gl/GlQuadProgram.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/ui/Rect.h"

namespace ml {

bool GlQuadProgram::Build(const GlApi& gl, std::string* error) {
  gl_ = &gl;
  if (!program_.Build(gl, "quad", GlShaders::QUAD, error)) return false;
  viewProj_ = program_.Uniform("uViewProj");
  model_ = program_.Uniform("uModel");
  texture_ = program_.Uniform("uTexture");
  sample_ = program_.Uniform("uSample");
  flip_ = program_.Uniform("uFlipV");
  clip_ = program_.Uniform("uClip");
  eye_ = program_.Uniform("uEye");
  fog_ = program_.Uniform("uFog");
  fogColor_ = program_.Uniform("uFogColor");
  return true;
}

void GlQuadProgram::Begin(const Mat4& viewProj, Vec3 eye, float fogMode, Color fogColor) const {
  program_.Use();
  gl_->UniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.m);
  gl_->Uniform3f(eye_, eye.x, eye.y, eye.z);
  gl_->Uniform4f(fog_, RenderSettings::FogStartDistance(), RenderSettings::FogEndDistance(),
                 RenderSettings::FogDensity(), fogMode);
  SetFogColor(fogColor);
  gl_->Uniform1i(texture_, 0);
  gl_->ActiveTexture(GL_TEXTURE0);
  SetModel(Mat4::Identity());
  SetClip(nullptr);
}

void GlQuadProgram::SetModel(const Mat4& model) const { gl_->UniformMatrix4fv(model_, 1, GL_FALSE, model.m); }

void GlQuadProgram::SetClip(const Rect* clip) const {
  constexpr float FAR = 3.0e38f;
  if (clip)
    gl_->Uniform4f(clip_, clip->x, clip->y, clip->XMax(), clip->YMax());
  else
    gl_->Uniform4f(clip_, -FAR, -FAR, FAR, FAR);
}

void GlQuadProgram::SetTexture(GLuint texture, GlQuadSample sample) const {
  gl_->BindTexture(GL_TEXTURE_2D, texture);
  gl_->Uniform1i(sample_, sample == GlQuadSample::Coverage ? 1 : 0);
  gl_->Uniform1i(flip_, sample == GlQuadSample::ColorFlipped ? 1 : 0);
}

void GlQuadProgram::SetFogColor(Color c) const { gl_->Uniform3f(fogColor_, c.r, c.g, c.b); }

}  // namespace ml
