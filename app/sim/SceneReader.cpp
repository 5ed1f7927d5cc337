/*
 * Gathers what a bot needs to know about the level into a BotView. Index walks the loaded scenes
 * once and stores references to course things, shop items, the player's parts and the window
 * buttons; Read then follows those references without searching the scene again. Read settles the
 * phase first, since the phase decides whether buttons, the course or the shop are looked at. The
 * references may outlive their objects, so they are resolved and checked on each read. Things are
 * kept sorted by where they started along z, which lets a read visit just a stretch of the course.
 */
#include "app/sim/SceneReader.h"

#include <algorithm>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiRaycaster.h"
#include "game/config/CharacterSetting.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/ContactTag.h"
#include "game/core/flow/GameManager.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/pickups/CoinController.h"
#include "game/pickups/IInteractiveCharacter.h"
#include "game/pickups/ObstacleMoney.h"
#include "game/pickups/PickableMoney.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHorizontalMovement.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/skins/SkinRewardWindow.h"
#include "game/stage/ShoppingItem.h"
#include "game/ui/widgets/FunctionalButton.h"
#include "game/ui/windows/FailedWindow.h"
#include "game/ui/windows/ResultWindow.h"
#include "game/ui/windows/ShoppingWindow.h"

namespace ml {
namespace {

// A cached part as GetComponent would report it: gone once destroyed or
// marked for destruction.
template <class T>
const T* Live(const Ref<T>& part) {
  const T* p = part.Get();
  return p && !p->IsDestroyRequested() ? p : nullptr;
}

// What the bot steers for or around on the course. The goal line needs no
// steering; shop items are tracked by their component.
std::optional<CourseThingKind> KindOfTag(std::string_view tag) {
  const std::optional<ContactTag> contact = ContactTagOf(tag);
  if (!contact) return std::nullopt;
  switch (*contact) {
    case ContactTag::PickableMoney: return CourseThingKind::MoneyPile;
    case ContactTag::ObstacleMoney: return CourseThingKind::Obstacle;
    case ContactTag::MoneyCatcher: return CourseThingKind::MoneyCatcher;
    case ContactTag::InteractiveCharacter: return CourseThingKind::Enemy;  // or Supporter, told apart below
    case ContactTag::SlotMachine: return CourseThingKind::SlotMachine;
    case ContactTag::Lottery: return CourseThingKind::Lottery;
    case ContactTag::GoalLine:
    case ContactTag::ShoppingItem: return std::nullopt;
  }
  return std::nullopt;
}

// The object's own collider comes first; failing that, the first one below it, inactive children
// included.
Collider* TriggerOf(SceneObject& object) {
  if (Collider* own = object.GetComponent<Collider>()) return own;
  return object.GetComponentInChildren<Collider>(true);
}

bool IsUsable(const Collider* collider) { return collider && collider->IsActiveAndEnabled(); }

// Null both when there is no canvas and when the root canvas is drawn as a screen overlay;
// Tappable hands that null on to the conversion to screen points.
Camera* CanvasCamera(const SceneObject& object) {
  Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (!canvas) return nullptr;
  Canvas* root = canvas->RootCanvas();
  if (!root || root->GetRenderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
  return root->WorldCamera();
}

// The ray may meet a child of the button, such as its label, and that counts as the button.
bool IsWithin(const SceneObject* hit, const SceneObject& button) {
  return hit && (hit == &button || hit->GetTransform().IsChildOf(&button.GetTransform()));
}

}  // namespace

const Aabb& SceneReader::Tracked::Box(const Collider& collider) const {
  // The box depends on the transform and on the collider's shape, each with its own version. If
  // either has changed since the last read, the box is worked out again; otherwise the stored one
  // is returned.
  const uint32_t frame = collider.GetTransform().WorldVersion(), shape = collider.ShapeVersion();
  if (!boxKnown || boxFrame != frame || boxShape != shape) {
    box = collider.Bounds();
    boxFrame = frame;
    boxShape = shape;
    boxKnown = true;
  }
  return box;
}

// Clearing indexed_ makes Read stop after the screen size and the UI test until Index has run
// again.
void SceneReader::Forget() {
  things_.clear();
  deepest_ = 0;
  items_.clear();
  player_ = {};
  playerParts_ = {};
  nextLevelButton_ = {};
  retryButton_ = {};
  rewardUseButton_ = {};
  leaveButton_ = {};
  indexed_ = false;
}

void SceneReader::Track(SceneObject& object, CourseThingKind kind) {
  Collider* trigger = TriggerOf(object);
  // Without a collider there is no box to place the thing by, so it is left out of the index.
  if (!trigger) return;
  // Stays 0 for kinds that have no amount of their own, such as coins and slot machines.
  int32_t value = 0;
  if (kind == CourseThingKind::MoneyPile) {
    if (const auto* pile = object.GetComponent<PickableMoney>()) value = pile->PriceValue();
  } else if (kind == CourseThingKind::Obstacle) {
    if (const auto* obstacle = object.GetComponent<ObstacleMoney>()) value = obstacle->PriceValue();
  } else if (kind == CourseThingKind::Enemy) {
    // The tag covers friend and foe alike, so the character component decides between Enemy and
    // Supporter. An object with the tag but no such component is dropped.
    const auto* character = object.GetComponentInParent<IInteractiveCharacter>(true);
    if (!character) return;
    if (character->CharacterType() == InteractiveCharacterType::Supporter) kind = CourseThingKind::Supporter;
    value = character->MoneyValue();
  }
  const Aabb box = trigger->Bounds();
  // ReadCourse starts its search this far back, so it must cover the deepest thing in the list.
  deepest_ = std::max(deepest_, box.max.z - box.min.z);
  things_.push_back({Ref<SceneObject>(&object), Ref<Collider>(trigger), kind, value, box.min.z, box.max.z});
}

void SceneReader::TrackItem(ShoppingItem& item) {
  Collider* contact = nullptr;
  item.GetSceneObject().Walk([&](SceneObject& o) {
    // A tagged object without a collider leaves contact null, so the search goes on to the next
    // one.
    if (!contact && o.CompareTag(TagName(ContactTag::ShoppingItem))) contact = o.GetComponent<Collider>();
    return contact == nullptr;
  });
  // Falls back to the first collider under the item. This may be null as well, in which case
  // ReadShop uses the item's own position.
  if (!contact) contact = item.GetComponentInChildren<Collider>(true);
  items_.push_back({Ref<ShoppingItem>(&item), Ref<Collider>(contact)});
}

std::vector<Ref<ShoppingItem>> SceneReader::ShopItems() const {
  std::vector<Ref<ShoppingItem>> out;
  out.reserve(items_.size());
  for (const TrackedItem& t : items_) out.push_back(t.item);
  return out;
}

// One walk over the loaded scenes finds everything: a level's scene is
// thousands of objects that nothing else has touched lately, so each walk
// over it costs a cache miss or more per object. What it picks first (the
// character, each window) is what a search of its own would find: the first
// match in the same order.
void SceneReader::Index() {
  // Clears first, so that a missing World leaves the reader unindexed instead of holding the last
  // level.
  Forget();
  World* world = World::CurrentOrNull();
  if (!world) return;
  Windows windows;
  SceneObject* player = nullptr;
  world->ForEachLoadedRoot([&](SceneObject& root) {
    root.Walk([&](SceneObject& o) {
      // The tag takes precedence: the coin component is looked for when the tag names no course
      // thing. Shop items are tested separately, because their tag gives no kind.
      if (auto kind = KindOfTag(o.Tag()))
        Track(o, *kind);
      else if (o.GetComponent<CoinController>())
        Track(o, CourseThingKind::Coin);
      if (auto* item = o.GetComponent<ShoppingItem>()) TrackItem(*item);
      // The player must be active to be picked, while windows are noted even when hidden.
      if (!player && o.ActiveInHierarchy() && o.CompareTag(PlayerCore::TAG)) player = &o;
      windows.Note(o);
      return true;
    });
    return true;
  });
  // ReadCourse does a binary search on zMin and stops at the first thing too far ahead, so
  // ascending order is required. Things with equal zMin keep the order of the walk.
  std::stable_sort(things_.begin(), things_.end(), [](const Tracked& a, const Tracked& b) { return a.zMin < b.zMin; });
  IndexPlayer(player);
  IndexButtons(windows);
  indexed_ = true;
}

// Called for each object walked; a slot once filled is not searched for again, so the first match
// stays.
void SceneReader::Windows::Note(SceneObject& o) {
  if (!result) result = o.GetComponent<ResultWindow>();
  if (!failed) failed = o.GetComponent<FailedWindow>();
  if (!reward) reward = o.GetComponent<SkinRewardWindow>();
  if (!shopping) shopping = o.GetComponent<ShoppingWindow>();
}

void SceneReader::IndexPlayer(SceneObject* player) {
  player_ = Ref<SceneObject>(player);
  playerParts_ = {};
  if (!player) return;
  playerParts_.core = Ref<PlayerCore>(player->GetComponent<PlayerCore>());
  playerParts_.joystick = Ref<PlayerJoystickMovement>(player->GetComponent<PlayerJoystickMovement>());
  playerParts_.steering = Ref<PlayerHorizontalMovement>(player->GetComponent<PlayerHorizontalMovement>());
}

void SceneReader::IndexButtons(const Windows& windows) {
  // The windows start hidden and some of their parts inactive.
  if (windows.result) {
    if (auto* next = windows.result->GetComponentInChildren<FunctionalButton>(true))
      nextLevelButton_ = Ref<Button>(next->GetButton());
  }
  // Takes the first button found under the window, so the order of its children matters here and
  // for the shopping window below.
  if (windows.failed) retryButton_ = Ref<Button>(windows.failed->GetComponentInChildren<Button>(true));
  // A won skin is always worn: the bot takes the reward window's "Use".
  if (windows.reward) rewardUseButton_ = Ref<Button>(windows.reward->UseButton());
  if (windows.shopping) leaveButton_ = Ref<Button>(windows.shopping->GetComponentInChildren<Button>(true));
}

std::optional<ScreenButton> SceneReader::Tappable(const Button* button) {
  if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return std::nullopt;
  const SceneObject& object = button->GetSceneObject();
  const auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  Vec3 corners[4];
  // Corners 0 and 2 lie diagonally opposite, which is enough to give the rectangle's centre and
  // size.
  rect->GetWorldCorners(corners);
  const Camera* camera = CanvasCamera(object);
  const Vec2 lo = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
  const Vec2 hi = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
  // Corners at (100, 200) and (300, 260) give the centre (200, 230) and the size (200, 60).
  const ScreenButton shown{Vec2{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f}, Vec2{hi.x - lo.x, hi.y - lo.y}};
  if (shown.size.x <= 0 || shown.size.y <= 0) return std::nullopt;
  // A button that is shown but covered at its centre by something else gives none, as a tap there
  // would not reach it.
  if (!IsWithin(UiRaycaster::Raycast(shown.centre).object, object)) return std::nullopt;
  return shown;
}

void SceneReader::ReadButtons(BotView& view) const {
  // The first button that can be tapped wins, in the order next level, retry, use reward; each
  // further ray cast is made only if the one before found nothing.
  view.levelEndButton = Tappable(nextLevelButton_.Get());
  if (!view.levelEndButton) view.levelEndButton = Tappable(retryButton_.Get());
  if (!view.levelEndButton) view.levelEndButton = Tappable(rewardUseButton_.Get());
  // Relies on view.phase having been set by PhaseOf before this call.
  if (view.phase == BotPhase::Shop) view.leaveShopButton = Tappable(leaveButton_.Get());
}

void SceneReader::ReadRules(BotView& view) const {
  // Without a character setting these fields keep the defaults of BotView.
  if (const auto character = GameSetting::Character()) {
    view.forwardSpeed = character->MoveSpeed();
    view.dragUnitsPerScreen = character->HMoveSpeedOnGround();
    view.laneLimit = character->HMoveDisLimitOnGround();
    view.slot = {character->SlotMachineWinProb(), character->SlotMachineWinMoneyValue(),
                 character->SlotMachineLoseMoneyValue()};
    view.lottery = {character->LotteryWinProb(), character->LotteryMachineWinMoneyValue(),
                    character->LotteryMachineLoseMoneyValue()};
    view.catcherLossPerTick = character->LostMoneyValueByObstacle();
    view.catcherTickSeconds = character->LostMoneyIntervalByObstacle();
  }
  if (SaveDataManager* save = SaveDataManager::Instance()) view.balance = save->Data().StoredCoin;
  if (const InputManager* input = InputManager::Instance()) view.dragMaxDistance = input->DragMaxDistance();
}

void SceneReader::ReadCourse(BotView& view, const SceneObject& player) const {
  // Piles that hang under the player's parent are taken as carried and skipped below.
  const Transform* lane = player.GetTransform().Parent();
  const float z = view.playerPosition.z;
  // The list is ordered by near side, so a deep thing may start well behind z and still reach it.
  // With z = 50 and deepest_ = 4 the search starts at zMin 40: anything starting earlier ends
  // before 44 and, even after wandering 6 forwards, before 50.
  auto from = std::lower_bound(things_.begin(), things_.end(), z - deepest_ - WANDER,
                               [](const Tracked& t, float at) { return t.zMin < at; });
  // For z = 50 the loop ends past zMin 68: a thing indexed there may have walked back 6, to 62,
  // which is the edge of the look-ahead.
  for (auto it = from; it != things_.end() && it->zMin <= z + READ_AHEAD + WANDER; ++it) {
    const Tracked& t = *it;
    // For z = 50 this skips things whose indexed far side lies below 43.
    if (t.zMax + WANDER + BEHIND < z) continue;
    const SceneObject* object = t.object.Get();
    const Collider* trigger = t.trigger.Get();
    if (!object || !object->ActiveInHierarchy() || !IsUsable(trigger)) continue;
    // Piles already on the character's back are not on the course.
    if (t.kind == CourseThingKind::MoneyPile && lane && object->GetTransform().IsChildOf(lane)) continue;
    // The indexed z range only selects candidates; the view gets the box as it stands now, so
    // walking characters are reported where they are.
    const Aabb& box = t.Box(*trigger);
    view.ahead.push_back({t.kind, box.min.x, box.max.x, box.min.z, box.max.z, t.value});
  }
}

void SceneReader::ReadShop(BotView& view) const {
  for (const TrackedItem& t : items_) {
    const ShoppingItem* item = t.item.Get();
    if (!item || item->IsSold() || !item->GetSceneObject().ActiveInHierarchy()) continue;
    const Collider* contact = t.contact.Get();
    // The contact's centre is preferred, since touching it is what the walk aims for; the item's
    // own position stands in when no collider was found.
    const Vec3 at = contact ? contact->Bounds().Centre() : item->GetTransform().Position();
    view.unsoldItems.push_back({item->ItemID(), item->ItemPrice(), at});
  }
  if (const Camera* camera = Camera::Main()) view.cameraYaw = camera->GetTransform().LocalEulerAngles().y;
}

// The order of the tests matters. Home comes before the death test, and an enabled joystick means
// Shop before the course flags are looked at. What fits no test, such as shopping while the
// joystick is off, is Waiting.
BotPhase SceneReader::PhaseOf(const SceneObject* player) const {
  if (!player) return BotPhase::Waiting;
  const auto* core = Live(playerParts_.core);
  if (!core) return BotPhase::Waiting;
  if (GameManager::PlayerSpawned && !GameManager::LevelStarted) return BotPhase::Home;
  if (core->IsDead()) return BotPhase::Waiting;
  if (const auto* joystick = Live(playerParts_.joystick); joystick && joystick->EnableMovement()) return BotPhase::Shop;
  if (GameManager::LevelStarted && !core->IsReachedGoal() && !core->IsShopping()) return BotPhase::Course;
  return BotPhase::Waiting;
}

BotView SceneReader::Read() const {
  BotView view;
  Read(view);
  return view;
}

void SceneReader::Read(BotView& view) const {
  // The lists are moved out before the view is reset and put back empty, so their memory is reused
  // while the other fields return to their defaults.
  std::vector<CourseThing> ahead = std::move(view.ahead);
  std::vector<ShopTarget> unsold = std::move(view.unsoldItems);
  ahead.clear();
  unsold.clear();
  view = BotView{};
  view.ahead = std::move(ahead);
  view.unsoldItems = std::move(unsold);
  // Set before the index test, so the screen size and the UI test are there even when no level is
  // indexed.
  if (const Platform* platform = Platform::CurrentOrNull()) view.screen = platform->ScreenSize();
  view.overUi = [](Vec2 p) { return EventSystem::IsPointerOverUI(p); };
  if (!indexed_) return;
  ReadRules(view);
  const SceneObject* player = player_.Get();
  view.phase = PhaseOf(player);
  // While running no level-end window can be up; spare the ray casts.
  if (view.phase != BotPhase::Course) ReadButtons(view);
  // A level-end button that can be tapped overrides the phase, which also skips the course and
  // shop reads below. This comes before the player test, so Result is reported even when the
  // player is gone.
  if (view.levelEndButton) view.phase = BotPhase::Result;
  if (!player) return;
  view.playerPosition = player->GetTransform().Position();
  if (const auto* steering = Live(playerParts_.steering)) view.steerTargetX = steering->RequiredX();
  if (const auto* core = Live(playerParts_.core); core && core->StackPool())
    view.stack = core->StackPool()->CurrentStackCount();
  if (view.phase == BotPhase::Course) ReadCourse(view, *player);
  if (view.phase == BotPhase::Shop) ReadShop(view);
}

}  // namespace ml
