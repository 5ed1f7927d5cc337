/*
 * Turns values of many types into text, adds a coloured level prefix and passes the line on for
 * output. Info, Warning and Error differ only in level and format; all three go through Text and
 * then Write. The build type is checked in Write, so a message is converted to text even when
 * nothing is printed.
 */
#pragma once
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/platform/Platform.h"

namespace ml {

// The game's console logger; silent outside development builds.
class Logger {
 public:
  template <class T>
  static void Info(const T& message) {
    Write(LogLevel::Log, INFO_FORMAT, Text(message));
  }
  template <class T>
  static void Warning(const T& message) {
    Write(LogLevel::Warning, WARNING_FORMAT, Text(message));
  }
  template <class T>
  static void Error(const T& message) {
    Write(LogLevel::Error, ERROR_FORMAT, Text(message));
  }

  static bool IsDevelopmentBuild();
  // Lets a test see the release behaviour inside a development build.
  class ScopedBuildType {
   public:
    explicit ScopedBuildType(bool development);
    ~ScopedBuildType();
    // A copy would restore the saved value a second time, possibly after another scope has changed
    // it.
    ScopedBuildType(const ScopedBuildType&) = delete;
    ScopedBuildType& operator=(const ScopedBuildType&) = delete;

   private:
    // The override found at construction, which may itself come from an outer scope, so nested
    // scopes must end in reverse order.
    int previous_;
  };

  static constexpr std::string_view INFO_FORMAT = "<color=#0080ff>[INFO]</color> {0}";
  static constexpr std::string_view WARNING_FORMAT = "<color=yellow>[WARNING]</color> {0}";
  static constexpr std::string_view ERROR_FORMAT = "<color=red>[ERROR]</color> {0}";

  // "{0}" replaced by the message.
  static std::string Format(std::string_view format, std::string_view message);

 private:
  template <class T>
  static std::string Text(const T& message) {
    // Strings and literals are copied directly; a char pointer must not be null.
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(message));
    } else if constexpr (std::is_same_v<T, bool>) {
      return message ? "True" : "False";
    } else {
      std::ostringstream s;
      // Any other type needs an operator<< for output streams, or the call does not compile.
      s << message;
      return s.str();
    }
  }
  static void Write(LogLevel level, std::string_view format, const std::string& message);
  static inline int buildOverride_ = -1;  // -1: the build's own type
};

}  // namespace ml
