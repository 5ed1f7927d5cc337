/*
 * Plays the game with one simulated finger, turning a view of each frame into at most one pointer
 * event. NextFrame first completes a tap in progress, then lifts the finger if the phase has
 * changed, and only then lets the current phase decide. The phases share pressed_ and pointer_,
 * which Press, HoldAt and Release keep in step with the events sent. Random draws come from the
 * one seeded generator, so adding or reordering a draw changes the ones after it.
 */
#include "app/sim/Bot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/PortableMath.h"

namespace ml {
namespace {
// Where a finger goes by default, as fractions of the screen (origin lower
// left): the home tap in the middle, steering low in the middle, the
// joystick a little higher.
constexpr Vec2 HOME_POINT{0.5f, 0.45f};
constexpr Vec2 STEER_POINT{0.5f, 0.3f};
constexpr Vec2 JOYSTICK_POINT{0.5f, 0.35f};

constexpr std::array<Vec2, 12> FALLBACK_POINTS{{
    {0.5f, 0.5f},
    {0.5f, 0.25f},
    {0.3f, 0.4f},
    {0.7f, 0.4f},
    {0.5f, 0.6f},
    {0.3f, 0.6f},
    {0.7f, 0.6f},
    {0.5f, 0.15f},
    {0.25f, 0.25f},
    {0.75f, 0.25f},
    {0.5f, 0.75f},
    {0.2f, 0.5f},
}};

// Height is left out: only the way across the floor counts.
float FlatDistance(const Vec3& a, const Vec3& b) { return PortableMath::Hypot(a.x - b.x, a.z - b.z); }

PointerEvent FingerEvent(PointerEventType type, Vec2 at) { return {type, at, Time::UnscaledNow()}; }
}  // namespace

Bot::Bot(uint32_t seed) : rng_(seed) { NewLevel(); }

// Draws a new steering style for the level and forgets the shop's progress. The finger, tap and
// cooldown are kept, so a press made before the call still gets its release.
void Bot::NewLevel() {
  std::uniform_real_distribution<float> lookAhead(MIN_LOOK_AHEAD, MAX_LOOK_AHEAD);
  std::uniform_real_distribution<float> decay(4.f, 6.f);
  LanePlanner::Tuning tuning;
  tuning.lookAhead = lookAhead(rng_);
  tuning.decay = decay(rng_);
  planner_ = LanePlanner(tuning);
  shop_.Reset();
  shopTargetId_.reset();
  framesWithoutProgress_ = 0;
}

float Bot::Jitter(float range) {
  std::uniform_real_distribution<float> d(-range, range);
  return d(rng_);
}

std::optional<PointerEvent> Bot::NextFrame(const BotView& view) {
  // Counted down before it is tested: a cooldown of 3 set on release blocks the next two frames
  // and allows a press on the third.
  if (cooldown_ > 0) --cooldown_;
  // A tap is a press and, the next frame, its release, whatever happens.
  if (tapping_) {
    tapping_ = false;
    cooldown_ = TAP_COOLDOWN_FRAMES;
    return Release();
  }
  const BotPhase phase = view.phase;
  const bool changed = phase != lastPhase_;
  lastPhase_ = phase;
  // The new phase starts with the finger up, so a steering drag cannot carry on as a joystick
  // push.
  if (changed && pressed_) return Release();
  switch (phase) {
    case BotPhase::Home: return Home(view);
    case BotPhase::Course: return Course(view);
    case BotPhase::Shop: return Shop(view);
    case BotPhase::Result:
      if (view.levelEndButton) return TapButton(*view.levelEndButton);
      break;
    case BotPhase::Waiting: break;
  }
  return pressed_ ? Release() : Idle();
}

std::optional<PointerEvent> Bot::Home(const BotView& view) {
  if (pressed_) return Release();
  if (cooldown_ > 0) return Idle();
  const auto at = FreePoint(view, HOME_POINT);
  return at ? TapAt(*at) : Idle();
}

std::optional<PointerEvent> Bot::Course(const BotView& view) {
  const float want = planner_.ChooseX(view);
  // Turns a sideways distance into a drag: 1 unit to go at 4 units per screen, on a screen 1000
  // pixels wide, is 250 pixels. The lower bound keeps a zero scale from dividing by zero.
  const float pixels = (want - view.steerTargetX) / std::max(view.dragUnitsPerScreen, 1e-3f) * view.screen.x;
  const float edge = EDGE_FRACTION * view.screen.x;
  if (std::fabs(pixels) < MIN_DRAG_PIXELS) {
    if (!pressed_) return Idle();
    // Lift a finger that has wandered to the side while nothing needs doing.
    if (pointer_.x < 2 * edge || pointer_.x > view.screen.x - 2 * edge) return Release();
    return HoldAt(pointer_);
  }
  if (!pressed_) {
    const auto at = FreePoint(view, STEER_POINT);
    return at ? Press(*at) : Idle();
  }
  const float maxStep = MAX_DRAG_SCREEN_FRACTION * view.screen.x;
  // A long drag is spread over several frames by maxStep, each working out the rest from a fresh
  // view, and the finger stays `edge` pixels clear of both sides.
  const float x = std::clamp(pointer_.x + std::clamp(pixels, -maxStep, maxStep), edge, view.screen.x - edge);
  // No room left on that side: lift and come back from the middle.
  if (std::fabs(x - pointer_.x) < MIN_DRAG_PIXELS) return Release();
  return HoldAt({x, pointer_.y});
}

// Counts frames in which the player gets no nearer to the same target. bestDistance_ moves only
// when beaten by PROGRESS_METRES, so trembling on the spot does not reset the count, while a slow
// approach does once its small steps add up.
bool Bot::StuckOn(const ShopTarget& target, const BotView& view) {
  const float distance = FlatDistance(target.position, view.playerPosition);
  if (!shopTargetId_ || *shopTargetId_ != target.id) {
    shopTargetId_ = target.id;
    bestDistance_ = distance;
    framesWithoutProgress_ = 0;
    return false;
  }
  if (distance < bestDistance_ - PROGRESS_METRES) {
    bestDistance_ = distance;
    framesWithoutProgress_ = 0;
    return false;
  }
  return ++framesWithoutProgress_ > STUCK_FRAMES;
}

std::optional<PointerEvent> Bot::Shop(const BotView& view) {
  std::optional<ShopTarget> target = shop_.ChooseTarget(view);
  if (target && StuckOn(*target, view)) {
    shop_.SetAside(target->id);
    // Forgotten here too, so that if this target is chosen again its count starts afresh.
    shopTargetId_.reset();
    return pressed_ ? Release() : Idle();
  }
  if (!target) {
    shopTargetId_.reset();
    if (pressed_) return Release();
    return view.leaveShopButton ? TapButton(*view.leaveShopButton) : Idle();
  }
  if (!pressed_) {
    const auto at = FreePoint(view, JOYSTICK_POINT);
    if (!at) return Idle();
    // The joystick is centred where the finger landed, so later offsets are added to this point
    // and not to the moving pointer_.
    joystickBase_ = *at;
    return Press(*at);
  }
  return HoldAt(joystickBase_ + ShopPlanner::JoystickOffset(view, target->position));
}

std::optional<PointerEvent> Bot::TapButton(const ScreenButton& button) {
  if (pressed_) return Release();
  if (cooldown_ > 0) return Idle();
  // Somewhere on the middle half of the button, as a thumb lands.
  const Vec2 at{button.centre.x + Jitter(button.size.x * 0.25f), button.centre.y + Jitter(button.size.y * 0.25f)};
  return TapAt(at);
}

std::optional<PointerEvent> Bot::TapAt(Vec2 at) {
  if (cooldown_ > 0) return Idle();
  tapping_ = true;
  return Press(at);
}

// One jitter is drawn and shared by all the points tried, so a call uses two draws however many
// are covered by UI. On a 1000 by 2000 screen, (0.5, 0.45) with jitter (0.02, -0.01) gives (520,
// 880). Empty when every point is covered.
std::optional<Vec2> Bot::FreePoint(const BotView& view, Vec2 preferred) {
  const float jx = Jitter(0.03f);
  const float jy = Jitter(0.03f);
  auto toScreen = [&](Vec2 f) { return Vec2{(f.x + jx) * view.screen.x, (f.y + jy) * view.screen.y}; };
  auto free = [&](Vec2 p) { return !view.overUi || !view.overUi(p); };
  if (const Vec2 p = toScreen(preferred); free(p)) return p;
  for (const Vec2& f : FALLBACK_POINTS)
    if (const Vec2 p = toScreen(f); free(p)) return p;
  return std::nullopt;
}

std::optional<PointerEvent> Bot::Press(Vec2 at) {
  pressed_ = true;
  pointer_ = at;
  return FingerEvent(PointerEventType::Down, at);
}

std::optional<PointerEvent> Bot::HoldAt(Vec2 at) {
  pointer_ = at;
  return FingerEvent(PointerEventType::Move, at);
}

// Lifts at the last place sent, so the release never adds a movement of its own.
std::optional<PointerEvent> Bot::Release() {
  pressed_ = false;
  return FingerEvent(PointerEventType::Up, pointer_);
}

}  // namespace ml
