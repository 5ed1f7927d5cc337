#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace ml {

// What the bot knows about the moment it plays in: a snapshot read from the
// scene each frame (see SceneReader), plain data so decisions can be tested
// on views built by hand.
enum class BotPhase {
  Waiting,  // loading, blending, counting up: nothing to do
  Home,     // the player has spawned, the level waits for its first tap
  Course,   // running: steer
  Shop,     // joystick walking on the shopping floor
  Result,   // a level-end window offers its button
};

enum class CourseThingKind { MoneyPile, Coin, Obstacle, MoneyCatcher, Enemy, Supporter, SlotMachine, Lottery };

// Something on the course ahead, as the area of its trigger in world x/z.
struct CourseThing {
  CourseThingKind kind = CourseThingKind::MoneyPile;
  float xMin = 0, xMax = 0;
  float zMin = 0, zMax = 0;
  int32_t value = 0;  // pile price, obstacle price, enemy money value
};

// Odds of a gambling machine as configured.
struct GambleOdds {
  int32_t winPercent = 0;
  int32_t winAmount = 0;
  int32_t loseAmount = 0;  // negative
};

struct ShopTarget {
  std::string id;
  int32_t price = 0;
  Vec3 position;
};

// A button a tap would reach now: its rectangle in screen pixels.
struct ScreenButton {
  Vec2 centre;
  Vec2 size;
};

struct BotView {
  BotPhase phase = BotPhase::Waiting;
  Vec2 screen{1080, 1920};

  // The character.
  Vec3 playerPosition;
  float steerTargetX = 0;        // where the steering is gliding to (lane-local x)
  float laneLimit = 3;           // farthest sideways target without walls
  float dragUnitsPerScreen = 8;  // sideways units per full-width drag
  float forwardSpeed = 9;
  int32_t balance = 0;
  int32_t stack = 0;

  // The course and its rules.
  std::vector<CourseThing> ahead;
  GambleOdds slot;
  GambleOdds lottery;
  int32_t catcherLossPerTick = 0;  // negative
  float catcherTickSeconds = 1;

  // The shop.
  std::vector<ShopTarget> unsoldItems;
  float cameraYaw = 0;          // local y angle of the main camera, degrees
  float dragMaxDistance = 162;  // joystick radius in pixels

  // Buttons that a tap would reach right now.
  std::optional<ScreenButton> levelEndButton;  // next level, retry, or the won skin's "Use"
  std::optional<ScreenButton> leaveShopButton;

  // Whether a press at a screen point would land on a UI element.
  std::function<bool(Vec2)> overUi;
};

}  // namespace ml
