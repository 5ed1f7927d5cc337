#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "app/sim/BotView.h"
#include "app/sim/LanePlanner.h"
#include "app/sim/ShopPlanner.h"
#include "engine/platform/PointerEvent.h"

namespace ml {

// The simulator's player. Each frame it looks at a BotView and answers with
// what its finger does until the next frame, as one pointer event for the
// platform's queue: taps on the home screen and on buttons (a down, and the
// up the frame after), horizontal drags to steer, a held drag as a joystick
// in the shop. A held finger reports where it is every frame, moved or not.
// All its choices come from the view, its memory of earlier frames and its
// own generator, so a seed repeats a game exactly.
class Bot {
 public:
  // Fastest drag of one frame, as a share of the screen width.
  static constexpr float MAX_DRAG_SCREEN_FRACTION = 0.08f;
  // Keeps the finger this far from the screen's sides.
  static constexpr float EDGE_FRACTION = 0.06f;
  static constexpr float MIN_DRAG_PIXELS = 0.5f;
  // Frames to wait after a tap before tapping again.
  static constexpr int TAP_COOLDOWN_FRAMES = 30;
  // Frames without getting closer to an item before it is set aside.
  static constexpr int STUCK_FRAMES = 180;
  static constexpr float PROGRESS_METRES = 0.25f;
  // The range a level's look-ahead is drawn from, in metres.
  static constexpr float MIN_LOOK_AHEAD = 7.5f;
  static constexpr float MAX_LOOK_AHEAD = 10.5f;

  explicit Bot(uint32_t seed);

  // Starts a level: forgets the last shop visit and picks this level's
  // look-ahead, as a player's attention varies from level to level.
  void NewLevel();
  std::optional<PointerEvent> NextFrame(const BotView& view);

  bool IsPressed() const { return pressed_; }
  Vec2 Pointer() const { return pointer_; }
  const LanePlanner::Tuning& Tuning() const { return planner_.GetTuning(); }
  // The item the shop walk heads for, or none.
  const std::optional<std::string>& ShopTargetId() const { return shopTargetId_; }

 private:
  std::optional<PointerEvent> Home(const BotView& view);
  std::optional<PointerEvent> Course(const BotView& view);
  std::optional<PointerEvent> Shop(const BotView& view);
  std::optional<PointerEvent> TapButton(const ScreenButton& button);
  std::optional<PointerEvent> TapAt(Vec2 at);

  std::optional<PointerEvent> Press(Vec2 at);
  std::optional<PointerEvent> HoldAt(Vec2 at);
  std::optional<PointerEvent> Release();
  static std::optional<PointerEvent> Idle() { return std::nullopt; }

  // A point near `preferred` (screen fractions) where a press lands on no UI
  // element, or none when every candidate is covered.
  std::optional<Vec2> FreePoint(const BotView& view, Vec2 preferred);
  float Jitter(float range);
  bool StuckOn(const ShopTarget& target, const BotView& view);

  std::mt19937 rng_;
  LanePlanner planner_;  // kept for its scratch buffers; holds the level's tuning
  ShopPlanner shop_;

  bool pressed_ = false;
  bool tapping_ = false;
  Vec2 pointer_;
  Vec2 joystickBase_;
  int cooldown_ = 0;
  BotPhase lastPhase_ = BotPhase::Waiting;

  std::optional<std::string> shopTargetId_;
  float bestDistance_ = 0;
  int framesWithoutProgress_ = 0;
};

}  // namespace ml
