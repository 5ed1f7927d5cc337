/*
 * Wraps the quad shader in a plain and a fogged variant and sets its uniforms. Begin picks the
 * variant for a pass, stores it in current_ and fills in the camera, fog and default values; the
 * setters write to that variant, so they need Begin first and the program still in use.
 */
#include "engine/render/gl/GlQuadProgram.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/ui/Rect.h"

namespace ml {

bool GlQuadProgram::Variant::Build(const GlApi& gl, const char* defines, std::string* error) {
  // Locations belong to one linked program, so each variant looks up its own. A uniform it does
  // not use gets -1, which GL ignores when set.
  if (!program.Build(gl, "quad", GlShaders::QUAD, error, defines)) return false;
  viewProj = program.Uniform("uViewProj");
  model = program.Uniform("uModel");
  texture = program.Uniform("uTexture");
  sample = program.Uniform("uSample");
  flip = program.Uniform("uFlipV");
  clip = program.Uniform("uClip");
  eye = program.Uniform("uEye");
  fog = program.Uniform("uFog");
  fogColor = program.Uniform("uFogColor");
  return true;
}

bool GlQuadProgram::Build(const GlApi& gl, std::string* error) {
  gl_ = &gl;
  return plain_.Build(gl, "", error) && fogged_.Build(gl, "#define FOG 1\n", error);
}

void GlQuadProgram::Begin(const Mat4& viewProj, Vec3 eye, float fogMode, Color fogColor) const {
  current_ = fogMode > 0.5f ? &fogged_ : &plain_;
  const Variant& v = *current_;
  v.program.Use();
  gl_->UniformMatrix4fv(v.viewProj, 1, GL_FALSE, viewProj.m);
  gl_->Uniform3f(v.eye, eye.x, eye.y, eye.z);
  gl_->Uniform4f(v.fog, RenderSettings::FogStartDistance(), RenderSettings::FogEndDistance(),
                 RenderSettings::FogDensity(), fogMode);
  SetFogColor(fogColor);
  gl_->Uniform1i(v.texture, 0);
  gl_->ActiveTexture(GL_TEXTURE0);
  // Resets what an earlier pass may have left in this variant.
  SetModel(Mat4::Identity());
  SetClip(nullptr);
}

void GlQuadProgram::SetModel(const Mat4& model) const { gl_->UniformMatrix4fv(current_->model, 1, GL_FALSE, model.m); }

void GlQuadProgram::SetClip(const Rect* clip) const {
  // Close to the largest float, so no real position falls outside the rectangle.
  constexpr float FAR = 3.0e38f;
  if (clip)
    gl_->Uniform4f(current_->clip, clip->x, clip->y, clip->XMax(), clip->YMax());
  else
    gl_->Uniform4f(current_->clip, -FAR, -FAR, FAR, FAR);
}

void GlQuadProgram::SetTexture(GLuint texture, GlQuadSample sample) const {
  // Binds to the active unit, which Begin set to 0 to match uTexture.
  gl_->BindTexture(GL_TEXTURE_2D, texture);
  gl_->Uniform1i(current_->sample, sample == GlQuadSample::Coverage ? 1 : 0);
  gl_->Uniform1i(current_->flip, sample == GlQuadSample::ColorFlipped ? 1 : 0);
}

void GlQuadProgram::SetFogColor(Color c) const { gl_->Uniform3f(current_->fogColor, c.r, c.g, c.b); }

}  // namespace ml
