#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "app/sim/BotView.h"
#include "engine/core/Ref.h"
#include "engine/physics/Aabb.h"

namespace ml {

class Button;
class Collider;
class FailedWindow;
class PlayerCore;
class PlayerHorizontalMovement;
class PlayerJoystickMovement;
class ResultWindow;
class SceneObject;
class ShoppingItem;
class ShoppingWindow;
class SkinRewardWindow;

// Reads the running level into a BotView the way a player takes in the
// screen: course objects by their tags and where their triggers are, the
// character by the "Player" tag, buttons by where they are drawn and
// whether a tap there would reach them.
//
// The course is indexed once when it has been built (Index, on StageLoaded):
// its pieces are placed in one call and nothing is added to them later, so
// each frame only re-reads positions and liveness of what was found.
class SceneReader {
 public:
  // Indexes the level: the course things, the shop items, the character and
  // the windows' buttons. Call after the course is built and the player has
  // spawned; before that Read sees nothing to play.
  void Index();
  void Forget();
  bool IsIndexed() const { return indexed_; }
  BotView Read() const;
  // The same into `view`, whose lists keep their room from frame to frame.
  void Read(BotView& view) const;

  size_t IndexedThings() const { return things_.size(); }
  // The shop items found by Index.
  std::vector<Ref<ShoppingItem>> ShopItems() const;

  // Course things farther ahead than this are not read: past the farthest
  // look-ahead a bot plans with, with room to spare.
  static constexpr float READ_AHEAD = 12.f;

  // The button's screen rectangle when a tap at its centre reaches it (its
  // window shown and taking touches), else none.
  static std::optional<ScreenButton> Tappable(const Button* button);

 private:
  struct Tracked {
    Ref<SceneObject> object;
    Ref<Collider> trigger;
    CourseThingKind kind;
    int32_t value;
    float zMin;  // where it was when indexed, for the look-ahead window
    float zMax;
    // The trigger's world box as last read, and what it was worked out
    // from: most things on the course never move.
    mutable Aabb box;
    mutable uint32_t boxFrame = 0;
    mutable uint32_t boxShape = 0;
    mutable bool boxKnown = false;
    const Aabb& Box(const Collider& collider) const;
  };
  // Things whose far side, wandered forwards, is still this far behind the
  // character are past and not read.
  static constexpr float BEHIND = 1.f;
  // How far a patrolling character may have walked from where it stood.
  static constexpr float WANDER = 6.f;
  struct TrackedItem {
    Ref<ShoppingItem> item;
    Ref<Collider> contact;
  };

  void Track(SceneObject& object, CourseThingKind kind);
  void TrackItem(ShoppingItem& item);
  void ReadRules(BotView& view) const;
  void ReadCourse(BotView& view, const SceneObject& player) const;
  void ReadShop(BotView& view) const;
  void ReadButtons(BotView& view) const;
  BotPhase PhaseOf(const SceneObject* player) const;
  // The level-end and shop windows, the first of each kind met.
  struct Windows {
    ResultWindow* result = nullptr;
    FailedWindow* failed = nullptr;
    SkinRewardWindow* reward = nullptr;
    ShoppingWindow* shopping = nullptr;
    void Note(SceneObject& o);
  };
  void IndexPlayer(SceneObject* player);
  void IndexButtons(const Windows& windows);

  std::vector<Tracked> things_;  // by zMin
  float deepest_ = 0;            // largest extent along z of a thing
  std::vector<TrackedItem> items_;
  Ref<SceneObject> player_;
  // The player's parts, looked up once: they are read every frame and the
  // character keeps the same components from spawn on.
  struct PlayerParts {
    Ref<PlayerCore> core;
    Ref<PlayerJoystickMovement> joystick;
    Ref<PlayerHorizontalMovement> steering;
  };
  PlayerParts playerParts_;
  Ref<Button> nextLevelButton_;
  Ref<Button> retryButton_;
  Ref<Button> rewardUseButton_;
  Ref<Button> leaveButton_;
  bool indexed_ = false;
};

}  // namespace ml
