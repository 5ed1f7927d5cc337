/*
 * Keeps track of which platform is current and supplies the default behaviour that backends may
 * override: clock, log, vibration and asset folder. It also counts storage failures for the notice
 * to the player.
 */
#include "engine/platform/Platform.h"

#include <cassert>
#include <chrono>
#include <cstdio>
#include <unistd.h>

#include "engine/platform/TerminalMarkup.h"

namespace ml {
namespace {
Platform* g_platform = nullptr;
}

// Platforms form a chain: with A made before B, destroying B makes A current again. They must be
// destroyed in reverse order of construction, or g_platform would point at one already gone.
Platform::Platform() : previous_(g_platform) { g_platform = this; }

Platform::~Platform() { g_platform = previous_; }

Platform& Platform::Current() {
  // The assert is absent under NDEBUG, so code that may run without a platform must use
  // CurrentOrNull.
  assert(g_platform && "no platform is current");
  return *g_platform;
}

Platform* Platform::CurrentOrNull() { return g_platform; }

int64_t Platform::UtcNowSeconds() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Platform::Log(LogLevel level, std::string_view message) {
  std::FILE* out = level == LogLevel::Log ? stdout : stderr;
  // Tests the very stream being written, since stdout may be redirected while stderr is still a
  // terminal.
  const std::string line = TerminalMarkup::Render(message, ::isatty(::fileno(out)) == 1);
  std::fprintf(out, "%s\n", line.c_str());
}

void Platform::Vibrate(HapticType) {}

const std::filesystem::path& Platform::AssetDir() const {
  // Asked every frame by the UI: built once.
#ifdef MONEYLANE_SOURCE_DIR
  static const std::filesystem::path dir = std::filesystem::path(MONEYLANE_SOURCE_DIR) / "assets";
#else
  static const std::filesystem::path dir = "assets";
#endif
  return dir;
}

}  // namespace ml

namespace ml {

void Platform::ReportStorageFailure(std::string_view message) {
  ++storageFailures_;
  lastStorageError_ = std::string(message);
  Log(LogLevel::Error, message);
}

bool Platform::TakeStorageFailureNotice() {
  if (storageFailures_ == 0 || storageNoticeGiven_) return false;
  // Never reset, so later failures are still counted and logged but give no second notice.
  storageNoticeGiven_ = true;
  return true;
}

}  // namespace ml
