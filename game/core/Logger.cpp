/*
 * Builds one line from a format and a message and sends it to the platform's log, or to stdout or
 * stderr while no platform exists.
 */
#include "game/core/Logger.h"

#include <cstdio>
#include <unistd.h>

#include "engine/loop/Application.h"
#include "engine/platform/TerminalMarkup.h"

namespace ml {

bool Logger::IsDevelopmentBuild() {
  // A negative override defers to the application; otherwise 1 means development and 0 release.
  return buildOverride_ >= 0 ? buildOverride_ == 1 : Application::IsDevelopmentBuild();
}

Logger::ScopedBuildType::ScopedBuildType(bool development) : previous_(buildOverride_) {
  buildOverride_ = development ? 1 : 0;
}

Logger::ScopedBuildType::~ScopedBuildType() { buildOverride_ = previous_; }

std::string Logger::Format(std::string_view format, std::string_view message) {
  std::string out(format);
  const size_t at = out.find("{0}");
  // Only the first placeholder is replaced, so a "{0}" inside the message itself stays as written.
  if (at != std::string::npos) out.replace(at, 3, message);
  return out;
}

void Logger::Write(LogLevel level, std::string_view format, const std::string& message) {
  if (!IsDevelopmentBuild()) return;
  const std::string line = Format(format, message);
  if (Platform* p = Platform::CurrentOrNull()) {
    p->Log(level, line);
  } else {
    std::FILE* out = level == LogLevel::Log ? stdout : stderr;
    std::fprintf(out, "%s\n", TerminalMarkup::Render(line, ::isatty(::fileno(out)) == 1).c_str());
  }
}

}  // namespace ml
