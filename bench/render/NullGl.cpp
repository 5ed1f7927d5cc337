/*
 * Serves GL entry points by name from a table built once, on the first lookup. Each function in
 * ML_GL_FUNCTIONS first gets a generic stub that returns zero, then the few whose zero answer
 * would read as a failure are replaced by small functions giving a plausible success.
 */
#include "bench/render/NullGl.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

namespace ml {
namespace {

template <class F>
struct Stub;
// Takes a function pointer type apart to make a function with the same signature and calling
// convention; a GLenum result, for example, comes back as 0, which is GL_NO_ERROR.
template <class R, class... A>
struct Stub<R(ML_GLAPI*)(A...)> {
  static R ML_GLAPI Call(A...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

const GLubyte* ML_GLAPI GetString(GLenum) { return reinterpret_cast<const GLubyte*>("3.3 null"); }
// Answers 1 to whatever is queried, so compile and link status both read as GL_TRUE.
void ML_GLAPI GetStatus(GLuint, GLenum, GLint* v) { *v = 1; }
GLenum ML_GLAPI FramebufferStatus(GLenum) { return GL_FRAMEBUFFER_COMPLETE; }
GLuint ML_GLAPI NewName() { return 1; }
GLuint ML_GLAPI NewShader(GLenum) { return 1; }
// One counter serves all kinds of object, so names never start at 0, which GL reserves for "no
// object".
void ML_GLAPI GenNames(GLsizei n, GLuint* out) {
  static GLuint next = 1;
  for (GLsizei i = 0; i < n; ++i) out[i] = next++;
}
// 0 is a valid location, whereas -1 would mean the uniform was not found.
GLint ML_GLAPI Location(GLuint, const GLchar*) { return 0; }

const std::unordered_map<std::string, void*>& Table() {
  static const std::unordered_map<std::string, void*> table = [] {
    std::unordered_map<std::string, void*> t;
    // Needed only for the member types in decltype; its pointers are never read.
    GlApi api;
#define ML_NULL_GL(ret, name, params) t["gl" #name] = reinterpret_cast<void*>(&Stub<decltype(api.name)>::Call);
    ML_GL_FUNCTIONS(ML_NULL_GL)
#undef ML_NULL_GL
    t["glGetString"] = reinterpret_cast<void*>(&GetString);
    // These assignments must follow the macro expansion, as they overwrite its stubs.
    t["glGetShaderiv"] = reinterpret_cast<void*>(&GetStatus);
    t["glGetProgramiv"] = reinterpret_cast<void*>(&GetStatus);
    t["glCheckFramebufferStatus"] = reinterpret_cast<void*>(&FramebufferStatus);
    t["glCreateProgram"] = reinterpret_cast<void*>(&NewName);
    t["glCreateShader"] = reinterpret_cast<void*>(&NewShader);
    t["glGetUniformLocation"] = reinterpret_cast<void*>(&Location);
    for (const char* gen :
         {"glGenBuffers", "glGenTextures", "glGenVertexArrays", "glGenFramebuffers", "glGenRenderbuffers"})
      t[gen] = reinterpret_cast<void*>(&GenNames);
    return t;
  }();
  return table;
}

}  // namespace

void* NullGlProcAddress(const char* name) {
  const auto& t = Table();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second;
}

}  // namespace ml
