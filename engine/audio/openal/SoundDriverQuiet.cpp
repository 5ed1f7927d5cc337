#include "engine/audio/openal/SoundDriverQuiet.h"

#include <cstdlib>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace ml {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
constexpr const char* ALSA_LIBRARY = "libasound.so.2";
constexpr const char* ALSA_SET_HANDLER = "snd_lib_error_set_handler";

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler);

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints through one replaceable function; OpenAL Soft loads the same
// library, so the handler set here is the one it reaches. Without ALSA
// there is nothing to quiet.
void* QuietAlsa() {
  void* lib = dlopen(ALSA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!lib) return nullptr;
  auto set = reinterpret_cast<AlsaSetHandler>(dlsym(lib, ALSA_SET_HANDLER));
  if (!set) {
    dlclose(lib);
    return nullptr;
  }
  set(&DropAlsaMessage);
  return lib;
}

void RestoreAlsa(void* lib) {
  auto set = reinterpret_cast<AlsaSetHandler>(dlsym(lib, ALSA_SET_HANDLER));
  if (set) set(nullptr);  // ALSA's own printer again
  dlclose(lib);
}
#endif

}  // namespace

bool SoundDriverQuiet::DriverLogRequested(const char* alsoftLogLevel) {
  return alsoftLogLevel != nullptr && *alsoftLogLevel != '\0';
}

SoundDriverQuiet::SoundDriverQuiet() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (DriverLogRequested(std::getenv("ALSOFT_LOGLEVEL"))) return;
  // OpenAL Soft reads its log level once, on its first call.
  setLogLevel_ = setenv("ALSOFT_LOGLEVEL", "0", 0) == 0;
  alsa_ = QuietAlsa();
  active_ = true;
#endif
}

SoundDriverQuiet::~SoundDriverQuiet() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (alsa_) RestoreAlsa(alsa_);
  if (setLogLevel_) unsetenv("ALSOFT_LOGLEVEL");
#endif
}

}  // namespace ml
