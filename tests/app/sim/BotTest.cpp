/*
 * Feeds hand-built BotViews to the lane planner, the shop planner and the bot, and checks the lane
 * position, shop target or pointer event that comes back. CourseView and ShopView supply the basic
 * views, and each test changes the fields it is about. The bot keeps state from one NextFrame to
 * the next, such as a held finger or a shop target, so the order of the calls is part of what is
 * tested. SteerFrames closes the loop by applying the bot's drags to the view, while Script and
 * Play run a fixed sequence of views to compare whole runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/sim/Bot.h"
#include "app/sim/LanePlanner.h"
#include "app/sim/ShopPlanner.h"

namespace ml {
namespace {

// Here x is the centre but z is the near edge: an obstacle at x -1.5, z 3 with halfWidth 1 covers
// x -2.5 to -0.5 and z 3 to 3.5.
CourseThing Thing(CourseThingKind kind, float x, float z, int32_t value = 0, float halfWidth = 0.45f,
                  float depth = 0.5f) {
  return {kind, x - halfWidth, x + halfWidth, z, z + depth, value};
}

// The character at the start line of a 3 m wide lane either side, running
// along +z, with 100 coins and two piles on its back.
BotView CourseView(std::vector<CourseThing> ahead) {
  // Fields not set here, such as the screen size and the steering target, keep BotView's defaults,
  // and the tests rely on that.
  BotView v;
  v.phase = BotPhase::Course;
  v.ahead = std::move(ahead);
  v.balance = 100;
  v.stack = 2;
  v.slot = {50, 100, -50};
  v.lottery = {35, 200, -80};
  v.catcherLossPerTick = -10;
  v.catcherTickSeconds = 0.25f;
  return v;
}

TEST(LanePlanner, SteersForMoneyAndAroundWhatWouldCostMoney) {
  using K = CourseThingKind;
  const struct {
    const char* what;
    std::vector<CourseThing> ahead;
    int32_t stack;
    float expectMin, expectMax;
  } cases[] = {
      {"a pile on the right", {Thing(K::MoneyPile, 2.f, 4.f, 10)}, 2, 1.4f, 2.6f},
      {"the nearer of two piles wins",
       {Thing(K::MoneyPile, -2.f, 2.f, 10), Thing(K::MoneyPile, 2.f, 8.f, 10)},
       2,
       -2.6f,
       -1.4f},
      {"a row of obstacles with a gap at the side",
       {Thing(K::Obstacle, -1.5f, 3.f, 50, 1.f), Thing(K::Obstacle, 0.8f, 3.f, 100, 1.f)},
       2,
       2.45f,
       3.f},
      {"a closed row of obstacles: through the cheapest",
       {Thing(K::Obstacle, -2.3f, 3.f, 50, 1.05f), Thing(K::Obstacle, 0.f, 3.f, 100, 1.05f),
        Thing(K::Obstacle, 2.3f, 3.f, 200, 1.05f)},
       2,
       -3.f,
       -1.7f},
      {"an obstacle costs nothing without piles: no detour",
       {Thing(K::Obstacle, 0.f, 3.f, 100, 1.f)},
       0,
       -0.01f,
       0.01f},
      {"a supporter on the left, an enemy in the middle",
       {Thing(K::Enemy, 0.f, 3.f, 50, 0.4f), Thing(K::Supporter, -2.f, 3.f, 0, 0.4f)},
       0,
       1.05f,
       3.f},
      {"a money catcher on the left, piles on the right",
       {Thing(K::MoneyCatcher, -1.8f, 2.f, 0, 1.7f, 6.f), Thing(K::MoneyPile, 2.2f, 5.f, 10)},
       3,
       1.6f,
       2.8f},
      {"a slot machine is worth playing", {Thing(K::SlotMachine, 0.f, 3.f, 0, 1.f)}, 0, -0.01f, 0.01f},
      {"things behind do not count", {Thing(K::MoneyPile, 2.f, -3.f, 10)}, 2, -0.01f, 0.01f},
      {"things beyond the look-ahead do not count", {Thing(K::MoneyPile, 2.f, 30.f, 10)}, 2, -0.01f, 0.01f},
  };
  const LanePlanner planner;
  for (const auto& c : cases) {
    BotView v = CourseView(c.ahead);
    // Set after CourseView, which puts two piles on the back; the cases with 0 depend on having
    // none to lose.
    v.stack = c.stack;
    const float x = planner.ChooseX(v);
    EXPECT_GE(x, c.expectMin) << c.what;
    EXPECT_LE(x, c.expectMax) << c.what;
  }
}

// The same machine is judged under two sets of odds, so the sign of Payoff and the steering can
// only change because of v.lottery.
TEST(LanePlanner, GamblesOnlyWhenTheOddsPay) {
  const LanePlanner planner;
  BotView v = CourseView({Thing(CourseThingKind::Lottery, 0.f, 3.f, 0, 1.f)});
  EXPECT_GT(planner.Payoff(v.ahead[0], v), 0.f);
  v.lottery = {10, 50, -80};
  EXPECT_LT(planner.Payoff(v.ahead[0], v), 0.f);
  // The machine covers x -1 to 1, so 1.3 asks for 0.3 m of room beyond its edge, on either side.
  EXPECT_GT(std::fabs(planner.ChooseX(v)), 1.3f) << "a losing machine is steered around";
}

// What the bot's finger did in one frame.
using Finger = std::optional<PointerEvent>;

// A frame without an event matches no type, so callers need not check for an empty finger first.
bool Is(const Finger& finger, PointerEventType type) { return finger && finger->type == type; }

// Plays frames of the bot against a steering that moves its target by the
// horizontal drag exactly as the game does (units per screen width).
float SteerFrames(Bot& bot, BotView v, int frames, std::vector<Finger>* fingers = nullptr) {
  // The view is a copy and nothing ahead of it moves closer; only steerTargetX changes between
  // frames, which is how the bot sees the effect of its own drags.
  bool held = false;
  Vec2 last;
  for (int i = 0; i < frames; ++i) {
    const Finger in = bot.NextFrame(v);
    if (fingers) fingers->push_back(in);
    if (Is(in, PointerEventType::Down)) {
      // A press moves nothing itself. It only gives the first Move a position to be measured from.
      held = true;
    } else if (Is(in, PointerEventType::Move) && held) {
      // With dragUnitsPerScreen at 1, a drag over half the screen width moves the target by 0.5.
      v.steerTargetX += (in->position.x - last.x) / v.screen.x * v.dragUnitsPerScreen;
    } else {
      // An Up or a frame without an event ends the stroke, so a later Move has no effect until
      // there is a new Down.
      held = false;
    }
    if (in) last = in->position;
  }
  return v.steerTargetX;
}

TEST(Bot, SteersByHorizontalDragsOfAFingerThatStaysOnScreen) {
  Bot bot(7);
  BotView v = CourseView({Thing(CourseThingKind::MoneyPile, 2.5f, 5.f, 10)});
  std::vector<Finger> fingers;
  const float target = SteerFrames(bot, v, 30, &fingers);
  EXPECT_NEAR(target, 2.5f, 0.2f);
  ASSERT_TRUE(Is(fingers[0], PointerEventType::Down)) << "a press starts the drag";
  for (size_t i = 1; i < fingers.size(); ++i) {
    const Finger& in = fingers[i];
    // Frames without an event are allowed, for example once the target has been reached.
    if (!in) continue;
    EXPECT_GE(in->position.x, 0.f);
    EXPECT_LE(in->position.x, v.screen.x);
    const Finger& before = fingers[i - 1];
    // Only steps within one stroke are limited. Between an Up and the next Down the finger may
    // jump anywhere on the screen.
    if (Is(in, PointerEventType::Move) && (Is(before, PointerEventType::Down) || Is(before, PointerEventType::Move))) {
      // The small allowance absorbs float rounding in the positions.
      EXPECT_LE(std::fabs(in->position.x - before->position.x), Bot::MAX_DRAG_SCREEN_FRACTION * v.screen.x + 1e-3f);
      EXPECT_EQ(in->position.y, before->position.y) << "steering drags are horizontal";
    }
  }
}

TEST(Bot, RunsOutOfScreenAndLiftsTheFingerToDragOnFromTheMiddle) {
  Bot bot(3);
  BotView v = CourseView({});
  v.dragUnitsPerScreen = 1.f;  // a whole screen moves the target by only one unit
  v.ahead = {Thing(CourseThingKind::MoneyPile, 2.8f, 5.f, 10)};
  std::vector<Finger> fingers;
  // The pile stays 5 m ahead for all 120 frames, so the bot has time for several strokes.
  const float target = SteerFrames(bot, v, 120, &fingers);
  EXPECT_NEAR(target, 2.8f, 0.2f);
  int presses = 0;
  for (const Finger& in : fingers) presses += Is(in, PointerEventType::Down) ? 1 : 0;
  // Even the lowest accepted target, 2.6, is more than two screen widths of drag at one unit per
  // width, and a stroke cannot be longer than the screen.
  EXPECT_GE(presses, 3) << "three screen widths of drag need several strokes";
}

TEST(Bot, TapsTheHomeScreenWhereNoButtonIs) {
  Bot bot(11);
  BotView v;
  v.phase = BotPhase::Home;
  // Everything but the lower quarter of the screen is covered by buttons.
  v.overUi = [](Vec2 p) { return p.y > 480.f; };
  const Finger down = bot.NextFrame(v);
  ASSERT_TRUE(Is(down, PointerEventType::Down));
  EXPECT_LE(down->position.y, 480.f);
  const Finger up = bot.NextFrame(v);
  // A tap takes two frames, Down and then Up, and the finger must not slide in between.
  ASSERT_TRUE(Is(up, PointerEventType::Up));
  EXPECT_EQ(up->position.x, down->position.x);
  for (int i = 0; i < Bot::TAP_COOLDOWN_FRAMES - 1; ++i)
    EXPECT_FALSE(Is(bot.NextFrame(v), PointerEventType::Down)) << "no second tap before the game had time to react";

  // A new bot is needed here: the first one has just tapped, and its cooldown could also explain a
  // frame without an event.
  Bot blocked(11);
  v.overUi = [](Vec2) { return true; };
  EXPECT_FALSE(blocked.NextFrame(v).has_value()) << "a screen full of buttons is never tapped";
}

TEST(Bot, TapsWithinTheLevelEndButton) {
  Bot bot(5);
  BotView v;
  v.phase = BotPhase::Result;
  v.levelEndButton = ScreenButton{{540, 400}, {600, 180}};
  const Finger down = bot.NextFrame(v);
  ASSERT_TRUE(Is(down, PointerEventType::Down));
  // The button is 600 by 180, so 150 and 45 are a quarter of its size: the tap must land in the
  // middle half, well away from the edges.
  EXPECT_LE(std::fabs(down->position.x - 540), 150.f);
  EXPECT_LE(std::fabs(down->position.y - 400), 45.f);
  EXPECT_TRUE(Is(bot.NextFrame(v), PointerEventType::Up));
}

// The prices and distances pull against each other: the tee is cheapest at 200 but farthest at 12
// m, while the gem and the cap both cost 250 at about 6.7 m and 3 m.
BotView ShopView(int32_t balance) {
  BotView v;
  v.phase = BotPhase::Shop;
  v.balance = balance;
  v.playerPosition = {0, 0, 0};
  v.unsoldItems = {
      {"car", 600, {-3, 0, 6}}, {"gem", 250, {3, 0, 6}}, {"cap", 250, {0, 0, 3}}, {"tee", 200, {0, 0, 12}}};
  v.leaveShopButton = ScreenButton{{900, 1700}, {200, 120}};
  return v;
}

TEST(ShopPlanner, HeadsForTheCheapestAffordableItemNearestFirst) {
  ShopPlanner shop;
  // Price comes before distance, so the tee wins although every other item is nearer.
  EXPECT_EQ(shop.ChooseTarget(ShopView(1000))->id, "tee");
  BotView v = ShopView(1000);
  v.unsoldItems.erase(v.unsoldItems.begin() + 3);  // the tee is sold
  EXPECT_EQ(shop.ChooseTarget(v)->id, "cap") << "equal prices: the nearer one";
  // One coin less than the cheapest price leaves no target at all.
  EXPECT_EQ(shop.ChooseTarget(ShopView(199)).has_value(), false);
  // This has to come last: the planner remembers the item, which would change the earlier answers.
  shop.SetAside("tee");
  EXPECT_EQ(shop.ChooseTarget(ShopView(1000))->id, "cap");
}

// The offset is checked as a length and a direction: far targets must give the full push, and
// dividing by that length leaves a unit vector to compare with the expected one.
TEST(ShopPlanner, JoystickPointsWhereTheCharacterMustWalkSeenFromTheCamera) {
  BotView v = ShopView(0);
  v.dragMaxDistance = 162;
  const struct {
    float cameraYaw;
    Vec3 target;
    Vec2 direction;  // on screen, y up
  } cases[] = {
      {0, {0, 0, 10}, {0, 1}},     // ahead: up the screen
      {0, {10, 0, 0}, {1, 0}},     // right
      {90, {10, 0, 0}, {0, 1}},    // a camera looking along +x sees +x up the screen
      {180, {0, 0, 10}, {0, -1}},  // a camera looking back
  };
  for (const auto& c : cases) {
    v.cameraYaw = c.cameraYaw;
    const Vec2 offset = ShopPlanner::JoystickOffset(v, c.target);
    const float length = std::hypot(offset.x, offset.y);
    EXPECT_NEAR(length, ShopPlanner::MAX_PUSH * 162, 1e-2f) << "far away: full push, short of the base trailing";
    EXPECT_NEAR(offset.x / length, c.direction.x, 1e-4f) << c.cameraYaw;
    EXPECT_NEAR(offset.y / length, c.direction.y, 1e-4f) << c.cameraYaw;
  }
  // The view still has the yaw of 180 from the last case, which does not matter because only the
  // length is checked.
  const Vec2 near = ShopPlanner::JoystickOffset(v, {0, 0, 0.3f});
  EXPECT_LT(std::hypot(near.x, near.y), 0.5f * 162) << "eases off close to the item";
}

// The test follows one finger through its whole use: press, push towards the item, let go, then
// tap the button.
TEST(Bot, WalksTheShopWithAHeldJoystickAndLeavesWhenNothingIsAffordable) {
  Bot bot(9);
  BotView v = ShopView(300);
  v.cameraYaw = 0;
  const Finger press = bot.NextFrame(v);
  ASSERT_TRUE(Is(press, PointerEventType::Down));
  const Finger walk = bot.NextFrame(v);
  ASSERT_TRUE(Is(walk, PointerEventType::Move));
  EXPECT_GT(walk->position.y, press->position.y) << "the tee is straight ahead: up the screen";
  EXPECT_EQ(*bot.ShopTargetId(), "tee");

  // 100 is below every price, so the target vanishes while the joystick is still held.
  v.balance = 100;
  EXPECT_TRUE(Is(bot.NextFrame(v), PointerEventType::Up)) << "the joystick is let go first";
  const Finger tap = bot.NextFrame(v);
  ASSERT_TRUE(Is(tap, PointerEventType::Down));
  // The button is 200 by 120, so 50 and 30 again keep the tap within its middle half.
  EXPECT_NEAR(tap->position.x, 900, 50);
  EXPECT_NEAR(tap->position.y, 1700, 30);
}

TEST(Bot, SetsAsideAnItemItCannotGetCloserTo) {
  Bot bot(2);
  BotView v = ShopView(300);
  // The view never changes, so the distance to the tee never shrinks, and after enough such frames
  // the bot must give it up.
  for (int i = 0; i < Bot::STUCK_FRAMES + 5; ++i) bot.NextFrame(v);  // the character never moves
  v.playerPosition = {0, 0, 0};
  bot.NextFrame(v);
  bot.NextFrame(v);
  ASSERT_TRUE(bot.ShopTargetId().has_value());
  // With 300 coins the gem and the cap are both affordable at 250, and the cap is nearer.
  EXPECT_EQ(*bot.ShopTargetId(), "cap") << "the blocked tee is skipped for the next cheapest";
}

// The frames of a short level: home, a stretch of course, the shop, the result.
std::vector<BotView> Script() {
  // The views are fixed in advance and do not react to the finger, so two bots given this script
  // see exactly the same frames and can differ only by their own state.
  std::vector<BotView> views;
  BotView home;
  home.phase = BotPhase::Home;
  for (int i = 0; i < 3; ++i) views.push_back(home);
  for (int i = 0; i < 60; ++i) {
    // Both things come 0.15 m closer per frame: the pile starts at z 6, reaches 0 at frame 40 and
    // ends behind the character at -2.85.
    BotView c = CourseView({Thing(CourseThingKind::MoneyPile, 2.f, 6.f - 0.15f * i, 10),
                            Thing(CourseThingKind::Obstacle, -1.f, 9.f - 0.15f * i, 100, 1.f)});
    c.steerTargetX = 0.03f * static_cast<float>(i);
    views.push_back(c);
  }
  for (int i = 0; i < 20; ++i) views.push_back(ShopView(260));
  BotView result;
  result.phase = BotPhase::Result;
  result.levelEndButton = ScreenButton{{540, 400}, {600, 180}};
  for (int i = 0; i < 3; ++i) views.push_back(result);
  return views;
}

std::vector<Finger> Play(uint32_t seed, int levels) {
  // One bot plays all the levels, so state that carries over from level to level is compared too.
  Bot bot(seed);
  std::vector<Finger> out;
  for (int l = 0; l < levels; ++l) {
    bot.NewLevel();
    // Frames without an event are stored as well, so an event that comes one frame late counts as
    // a difference.
    for (const BotView& v : Script()) out.push_back(bot.NextFrame(v));
  }
  return out;
}

bool Same(const std::vector<Finger>& a, const std::vector<Finger>& b) {
  auto same = [](const Finger& x, const Finger& y) {
    // Two empty frames are equal; an empty one never equals an event.
    if (!x || !y) return !x && !y;
    // Positions are compared exactly, without a tolerance, because a repeated seed must give the
    // very same floats.
    return x->type == y->type && x->position.x == y->position.x && x->position.y == y->position.y;
  };
  // Given both ends, std::equal also returns false when the lengths differ.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

TEST(Bot, TheSameSeedPlaysTheSameFingerFrameForFrame) {
  EXPECT_TRUE(Same(Play(42, 3), Play(42, 3)));
  EXPECT_FALSE(Same(Play(42, 3), Play(43, 3))) << "the seed does shape the play";
}

}  // namespace
}  // namespace ml
