#pragma once
#include <string>
#include <vector>

namespace ml {

// What one graphics quality level turns on.
struct QualityLevel {
  std::string name;
  int antiAliasing = 0;        // MSAA samples: 0 (off), 2, 4 or 8
  float renderScale = 1.f;     // 3D view resolution relative to the screen
  int particleBudget = 1000;   // most particles alive over all systems
  bool blobShadows = true;     // soft discs under characters and piles
  bool fog = true;             // distance fog allowed (the scene still switches it)
  float particleEmission = 1;  // particle systems emit this share of what they are authored for
};

// The engine's graphics quality levels: 0 "Low", 1 "Medium", 2 "High",
// 3 "VeryHigh". Static, like the common C# engine's; the automatic quality
// behaviour picks the level at start.
class QualitySettings {
 public:
  static int GetQualityLevel() { return current_; }
  // Clamped to the valid range. Expensive changes (MSAA surfaces) are
  // applied at the next frame either way here; the flag is kept for callers
  // that pass it.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static int LevelCount();
  static std::vector<std::string> Names();
  static const QualityLevel& Level(int index);
  static const QualityLevel& Current() { return Level(current_); }
  // Bumped by every change of level.
  static unsigned Revision() { return revision_; }
  static void Reset();

  static constexpr int DEFAULT_LEVEL = 2;

 private:
  static inline int current_ = DEFAULT_LEVEL;
  static inline unsigned revision_ = 0;
};

}  // namespace ml
