#pragma once
#include <optional>
#include <set>
#include <string>

#include "app/sim/BotView.h"

namespace ml {

// The shop walk: the cheapest unsold item the balance covers (nearest first
// among equal prices), and the joystick offset that walks the character to
// it given the camera's yaw. Items the character could not reach are set
// aside for the rest of the visit.
class ShopPlanner {
 public:
  // Nearer than this the push eases off, so the character does not overrun.
  static constexpr float SLOW_RADIUS = 1.5f;
  static constexpr float MIN_PUSH = 0.35f;
  static constexpr float MAX_PUSH = 0.9f;  // below 1: the base never trails

  std::optional<ShopTarget> ChooseTarget(const BotView& view) const;
  // The finger's offset from the joystick base, in screen pixels.
  static Vec2 JoystickOffset(const BotView& view, const Vec3& target);

  void SetAside(const std::string& id) { unreachable_.insert(id); }
  void Reset() { unreachable_.clear(); }

 private:
  std::set<std::string> unreachable_;
};

}  // namespace ml
