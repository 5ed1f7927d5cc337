/*
 * Resolves the table of GL functions through the caller's loader, stopping at the first one
 * missing, then reads the version string to tell an ES context from a desktop one.
 */
#include "engine/render/gl/GlApi.h"

#include <cstring>

namespace ml {

bool GlApi::Load(Loader loader, std::string* missing) {
#define ML_GL_LOAD(ret, name, params)                                 \
  name = reinterpret_cast<ret(ML_GLAPI*) params>(loader("gl" #name)); \
  if (!name) {                                                        \
    if (missing) *missing = "gl" #name;                               \
    return false;                                                     \
  }
  ML_GL_FUNCTIONS(ML_GL_LOAD)
#undef ML_GL_LOAD
  const char* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
  // GetString returns null without a current context, and es_ then stays false.
  es_ = version && std::strstr(version, "OpenGL ES") != nullptr;
  return true;
}

}  // namespace ml
