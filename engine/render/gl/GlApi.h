/*
 * Declares OpenGL entry points from one macro table and gathers them in a struct of function
 * pointers. ML_GL_FUNCTIONS applies the macro it is handed to each row: here that declares the
 * members, and in GlApi::Load it looks the same names up with "gl" put in front. Since both
 * expansions read the same rows, adding or removing a row changes the declaration and the loading
 * together. Load has to run with the context current before a pointer is called, because it
 * finishes by asking GL for its version string. Shader building then takes its dialect from IsEs
 * and VersionLine.
 */
#pragma once
// OpenGL 3.3 core / OpenGL ES 3.0 / WebGL2 entry points, loaded at run time
// through the window backend's loader so that one build runs on any of them.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

#include <string>

#if defined(APIENTRY)
// A pointer type has to carry the calling convention of the function it points to. On 32-bit
// Windows GL functions are stdcall, where the callee pops the arguments, so a pointer declared
// without the convention would upset the stack on each call. The desktop header makes sure
// APIENTRY is defined, if only as nothing.
#define ML_GLAPI APIENTRY
#elif defined(GL_APIENTRY)
// The GLES headers spell the same convention GL_APIENTRY, so this branch serves builds where
// APIENTRY is not defined. ML_GLAPI must exist in all three cases, even as an empty macro, because
// both the member declarations and the cast in Load name it; the two have to agree or the
// assignment in Load does not compile.
#define ML_GLAPI GL_APIENTRY
#else
#define ML_GLAPI
#endif

namespace ml {

// X(return type, name without "gl", parameter list)
#define ML_GL_FUNCTIONS(X)                                                                              \
  X(const GLubyte*, GetString, (GLenum name))                                                           \
  X(void, GetIntegerv, (GLenum pname, GLint * data))                                                    \
  X(GLenum, GetError, ())                                                                               \
  X(void, Viewport, (GLint x, GLint y, GLsizei w, GLsizei h))                                           \
  X(void, Scissor, (GLint x, GLint y, GLsizei w, GLsizei h))                                            \
  X(void, Clear, (GLbitfield mask))                                                                     \
  X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                                     \
  X(void, Enable, (GLenum cap))                                                                         \
  X(void, Disable, (GLenum cap))                                                                        \
  X(void, BlendFuncSeparate, (GLenum sc, GLenum dc, GLenum sa, GLenum da))                              \
  X(void, DepthMask, (GLboolean flag))                                                                  \
  X(void, DepthFunc, (GLenum func))                                                                     \
  X(void, CullFace, (GLenum mode))                                                                      \
  X(void, FrontFace, (GLenum mode))                                                                     \
  X(void, PolygonOffset, (GLfloat factor, GLfloat units))                                               \
  X(GLuint, CreateShader, (GLenum type))                                                                \
  X(void, ShaderSource, (GLuint s, GLsizei n, const GLchar* const* src, const GLint* len))              \
  X(void, CompileShader, (GLuint s))                                                                    \
  X(void, GetShaderiv, (GLuint s, GLenum pname, GLint * v))                                             \
  X(void, GetShaderInfoLog, (GLuint s, GLsizei max, GLsizei * len, GLchar * log))                       \
  X(void, DeleteShader, (GLuint s))                                                                     \
  X(GLuint, CreateProgram, ())                                                                          \
  X(void, AttachShader, (GLuint p, GLuint s))                                                           \
  X(void, LinkProgram, (GLuint p))                                                                      \
  X(void, GetProgramiv, (GLuint p, GLenum pname, GLint * v))                                            \
  X(void, GetProgramInfoLog, (GLuint p, GLsizei max, GLsizei * len, GLchar * log))                      \
  X(void, DeleteProgram, (GLuint p))                                                                    \
  X(void, UseProgram, (GLuint p))                                                                       \
  X(GLint, GetUniformLocation, (GLuint p, const GLchar* name))                                          \
  X(void, Uniform1i, (GLint loc, GLint v))                                                              \
  X(void, Uniform1f, (GLint loc, GLfloat v))                                                            \
  X(void, Uniform3f, (GLint loc, GLfloat x, GLfloat y, GLfloat z))                                      \
  X(void, Uniform4f, (GLint loc, GLfloat x, GLfloat y, GLfloat z, GLfloat w))                           \
  X(void, UniformMatrix4fv, (GLint loc, GLsizei n, GLboolean transpose, const GLfloat* v))              \
  X(void, GenVertexArrays, (GLsizei n, GLuint * a))                                                     \
  X(void, BindVertexArray, (GLuint a))                                                                  \
  X(void, DeleteVertexArrays, (GLsizei n, const GLuint* a))                                             \
  X(void, GenBuffers, (GLsizei n, GLuint * b))                                                          \
  X(void, BindBuffer, (GLenum target, GLuint b))                                                        \
  X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))                 \
  X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data))           \
  X(void, DeleteBuffers, (GLsizei n, const GLuint* b))                                                  \
  X(void, EnableVertexAttribArray, (GLuint i))                                                          \
  X(void, VertexAttribPointer, (GLuint i, GLint n, GLenum t, GLboolean norm, GLsizei s, const void* p)) \
  X(void, VertexAttribDivisor, (GLuint i, GLuint d))                                                    \
  X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                                        \
  X(void, DrawArraysInstanced, (GLenum mode, GLint first, GLsizei count, GLsizei instances))            \
  X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices))                 \
  X(void, DrawElementsInstanced, (GLenum mode, GLsizei n, GLenum type, const void* at, GLsizei count))  \
  X(void, GenTextures, (GLsizei n, GLuint * t))                                                         \
  X(void, BindTexture, (GLenum target, GLuint t))                                                       \
  X(void, ActiveTexture, (GLenum unit))                                                                 \
  X(void, TexImage2D,                                                                                   \
    (GLenum t, GLint l, GLint ifmt, GLsizei w, GLsizei h, GLint b, GLenum f, GLenum ty, const void* d)) \
  X(void, TexParameteri, (GLenum t, GLenum pname, GLint v))                                             \
  X(void, PixelStorei, (GLenum pname, GLint v))                                                         \
  X(void, DeleteTextures, (GLsizei n, const GLuint* t))                                                 \
  X(void, GenFramebuffers, (GLsizei n, GLuint * f))                                                     \
  X(void, BindFramebuffer, (GLenum target, GLuint f))                                                   \
  X(void, FramebufferTexture2D, (GLenum target, GLenum att, GLenum tt, GLuint t, GLint level))          \
  X(void, FramebufferRenderbuffer, (GLenum target, GLenum att, GLenum rt, GLuint rb))                   \
  X(GLenum, CheckFramebufferStatus, (GLenum target))                                                    \
  X(void, DeleteFramebuffers, (GLsizei n, const GLuint* f))                                             \
  X(void, GenRenderbuffers, (GLsizei n, GLuint * r))                                                    \
  X(void, BindRenderbuffer, (GLenum target, GLuint r))                                                  \
  X(void, RenderbufferStorageMultisample, (GLenum t, GLsizei s, GLenum f, GLsizei w, GLsizei h))        \
  X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* r))                                            \
  X(void, BlitFramebuffer,                                                                              \
    (GLint a, GLint b, GLint c, GLint d, GLint e, GLint f, GLint g, GLint h, GLbitfield m, GLenum fl))  \
  X(void, ReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum f, GLenum t, void* d))

// The loaded entry points. Call as gl.Clear(...).
struct GlApi {
// Turns one row into one member. The row for Clear becomes "void(ML_GLAPI* Clear) (GLbitfield
// mask) = nullptr;", a pointer to a function that takes a bit field and returns nothing. The
// parameter list travels as a single macro argument only because its own parentheses shield the
// commas inside it, so a row must keep them, and a function without parameters still needs "()".
// The null start value makes a call before loading fail at a null pointer and not at a random
// address.
#define ML_GL_MEMBER(ret, name, params) ret(ML_GLAPI* name) params = nullptr;
  // Members appear in table order, and Load resolves them in the same order, so the order of rows
  // decides which name is reported when several are absent. Each row is also a requirement, since
  // Load gives up at the first null. A function that only desktop GL has, such as glPolygonMode,
  // would therefore make Load fail on an ES context whose loader returns null for it, even if
  // nothing there calls it.
  ML_GL_FUNCTIONS(ML_GL_MEMBER)
#undef ML_GL_MEMBER

  using Loader = void* (*)(const char* name);
  // Loads every entry point; on failure `missing` names the first absent one.
  bool Load(Loader loader, std::string* missing = nullptr);
  // True for GL ES / WebGL contexts (from the version string).
  bool IsEs() const { return es_; }
  // "330 core" or "300 es": the shading language line for this context.
  const char* VersionLine() const { return es_ ? "#version 300 es\n" : "#version 330 core\n"; }

 private:
  // Set by Load as its last step, after the pointers have been found; a Load that fails leaves it
  // as it was. A version string such as "OpenGL ES 3.2" makes it true, while one that starts with
  // a bare "3.3" leaves it false. Until then it reads as desktop, so shaders must be built after
  // Load, or an ES context would be handed the 330 core line and no precision statements.
  bool es_ = false;
};

}  // namespace ml
