#pragma once
#include <string>

namespace ml {

// Application-wide switches the game reads or sets.
class Application {
 public:
  static int TargetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // Asks the engine to stop after the current frame (quit notification sent).
  static void Quit() { quitRequested_ = true; }
  static bool IsQuitRequested() { return quitRequested_; }
  static bool IsPaused() { return paused_; }
  static const std::string& Version() { return version_; }
  static void SetVersion(std::string v) { version_ = std::move(v); }
  static bool IsDevelopmentBuild() {
#ifdef MONEYLANE_DEVELOPMENT
    return true;
#else
    return false;
#endif
  }

 private:
  friend class Engine;
  static inline int targetFrameRate_ = -1;
  static inline bool quitRequested_ = false;
  static inline bool paused_ = false;
  static inline std::string version_ = "0.1.0";
};

}  // namespace ml
