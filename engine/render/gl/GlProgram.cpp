/*
 * Compiles a vertex and a fragment shader from the same source text and links them into one
 * program. Build runs Compile once per stage and keeps only the linked program, which the
 * destructor deletes through the stored GlApi, so that GlApi must outlive it. A failure leaves id_
 * at 0 and the driver's log in the error string.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace ml {
namespace {

GLuint Compile(const GlApi& gl, GLenum stage, std::string_view source, std::string_view defines, std::string_view name,
               std::string* error) {
  // GLSL wants #version ahead of everything but comments and white space, so the defines follow
  // it.
  const std::string header =
      std::string(gl.VersionLine()) + (gl.IsEs() ? "precision highp float;\nprecision highp int;\n" : "") +
      (stage == GL_VERTEX_SHADER ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n") + std::string(defines);
  const GLchar* parts[2] = {header.c_str(), source.data()};
  // A string_view need not end in a zero, so the lengths are passed explicitly.
  const GLint lengths[2] = {static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
  const GLuint s = gl.CreateShader(stage);
  gl.ShaderSource(s, 2, parts, lengths);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  GLint len = 0;
  gl.GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
  // At least one zeroed character, so an empty log still reads as an empty string.
  std::vector<GLchar> log(static_cast<size_t>(len > 1 ? len : 1));
  gl.GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
  if (error)
    *error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
             " shader does not compile: " + log.data();
  gl.DeleteShader(s);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (gl_ && id_) gl_->DeleteProgram(id_);
}

bool GlProgram::Build(const GlApi& gl, std::string_view name, std::string_view source, std::string* error,
                      std::string_view defines) {
  gl_ = &gl;
  const GLuint vs = Compile(gl, GL_VERTEX_SHADER, source, defines, name, error);
  if (!vs) return false;
  const GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, source, defines, name, error);
  if (!fs) {
    gl.DeleteShader(vs);
    return false;
  }
  id_ = gl.CreateProgram();
  gl.AttachShader(id_, vs);
  gl.AttachShader(id_, fs);
  gl.LinkProgram(id_);
  // The program keeps attached shaders alive; they go when it is deleted.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  GLint len = 0;
  gl.GetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
  std::vector<GLchar> log(static_cast<size_t>(len > 1 ? len : 1));
  gl.GetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
  if (error) *error = std::string(name) + " shader does not link: " + log.data();
  gl.DeleteProgram(id_);
  // Keeps the destructor from deleting the name again.
  id_ = 0;
  return false;
}

}  // namespace ml
