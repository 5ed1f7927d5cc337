#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/ChipLedger.h"
#include "engine/core/Ref.h"
#include "engine/loop/FrameTiming.h"

namespace ml {

class PlayerCore;
class PlayerJoystickMovement;
class SceneObject;

// The moment of a level on screen, for frame figures by moment: "loading",
// "home", on the course by the kind of chip under the runner ("run",
// "gates", "machines", "characters"), "goal" (from the goal line to the shop
// doors), "shop", "result" (after the shop: victory and the result window)
// and "failed".
class LevelPhaseReader {
 public:
  // A scene was loaded: the runner and the course are read again once the
  // runner is there.
  void Forget();
  std::string_view Read();
  // Piles the runner carries (0 without a runner).
  int StackCount() const;

  // The moment a course chip's template stands for.
  static std::string_view CourseMoment(std::string_view chipKind);

 private:
  std::vector<ChipLedger::Span> spans_;
  Ref<SceneObject> player_;
  Ref<PlayerCore> core_;
  Ref<PlayerJoystickMovement> joystick_;
};

// Frame rate and frame cost by moment of the level over a whole run:
// `--stats` prints them at the end, so a report says which moments are slow.
class LevelPhaseStats {
 public:
  struct Totals {
    uint64_t frames = 0;
    double wallSeconds = 0;  // frame to frame, on the clock given
    double cpuSeconds = 0;   // all measured sections
    double renderSeconds = 0;
    double drawCalls = 0;
    int largestStack = 0;
    double Fps() const { return wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0; }
  };

  // After each frame: its moment, the time since the frame before, the
  // engine's section times, the frame's draw calls and the piles carried.
  void Add(std::string_view moment, double wallSeconds, const FrameTiming& timing, int drawCalls, int stack);
  const std::map<std::string, Totals>& ByMoment() const { return totals_; }
  // One line per moment, in level order: "run: frames 1520, fps 61.2, frame 16.3 ms, cpu 9.1 ms (render 7.9),
  // draws 44.1, stack up to 23".
  std::vector<std::string> Lines() const;

 private:
  std::map<std::string, Totals> totals_;
};

}  // namespace ml
