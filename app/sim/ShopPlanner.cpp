/*
 * Picks the next item to buy and turns its position into a joystick offset. Distances and
 * directions use x and z, ignoring height. The choice skips items put in unreachable_, which lasts
 * until Reset.
 */
#include "app/sim/ShopPlanner.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/math/PortableMath.h"

namespace ml {
namespace {
constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAD_TO_DEG = 57.29578f;

float FlatDistance(const Vec3& a, const Vec3& b) { return PortableMath::Hypot(a.x - b.x, a.z - b.z); }
}  // namespace

std::optional<ShopTarget> ShopPlanner::ChooseTarget(const BotView& view) const {
  const ShopTarget* best = nullptr;
  // Compared in order: price, then distance, then id, so the order of the list does not decide
  // ties.
  auto key = [&](const ShopTarget& t) {
    return std::make_tuple(t.price, FlatDistance(t.position, view.playerPosition), t.id);
  };
  for (const ShopTarget& item : view.unsoldItems) {
    if (item.price > view.balance || unreachable_.count(item.id)) continue;
    if (!best || key(item) < key(*best)) best = &item;
  }
  if (!best) return std::nullopt;
  return *best;
}

Vec2 ShopPlanner::JoystickOffset(const BotView& view, const Vec3& target) {
  const float dx = target.x - view.playerPosition.x;
  const float dz = target.z - view.playerPosition.z;
  const float distance = PortableMath::Hypot(dx, dz);
  // Practically on the target there is no direction to push in.
  if (distance < 1e-4f) return Vec2{0, 0};
  // The game walks along (sin h, cos h) for h = drag angle + camera yaw, the
  // drag angle measured clockwise from up the screen.
  const float heading = PortableMath::Atan2(dx, dz) * RAD_TO_DEG;
  // A target at heading 90 under a camera yaw of 90 gives 0, straight up the screen.
  const float screenAngle = (heading - view.cameraYaw) * DEG_TO_RAD;
  // At distance 0.75 the push is 0.5 * 0.9 = 0.45; from 1.5 on it is 0.9, and close in it stays at
  // 0.315.
  const float push = std::clamp(distance / SLOW_RADIUS, MIN_PUSH, 1.f) * MAX_PUSH;
  const float radius = push * view.dragMaxDistance;
  return Vec2{PortableMath::Sin(screenAngle) * radius, PortableMath::Cos(screenAngle) * radius};
}

}  // namespace ml
