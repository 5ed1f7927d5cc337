#pragma once
#include <string>
#include <string_view>

#include "engine/render/gl/GlApi.h"

namespace ml {

// A linked shader program built from one source for every GL flavour: the
// context's #version line (and ES precision) is put in front, and the stage
// is chosen with VERTEX / FRAGMENT defines. `defines` ("#define FOG 1\n"...)
// picks a variant: a software rasteriser runs both sides of every branch, so
// what a material does not use is compiled out rather than switched off.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's or linker's log in `error`.
  bool Build(const GlApi& gl, std::string_view name, std::string_view source, std::string* error,
             std::string_view defines = {});
  void Use() const { gl_->UseProgram(id_); }
  GLint Uniform(const char* name) const { return gl_->GetUniformLocation(id_, name); }
  GLuint Id() const { return id_; }

 private:
  const GlApi* gl_ = nullptr;
  GLuint id_ = 0;
};

}  // namespace ml
