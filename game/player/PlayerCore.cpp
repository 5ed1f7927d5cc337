/*
 * Turns trigger contacts and game events into changes of the saved balance, the carried piles and
 * the movement. OnTriggerEnter maps the other object's tag to a handler, which may change the
 * balance through SetBalance, report to the money display and the earnings tally, and add or take
 * piles in the stack pool. OnTriggerEvent passes control from the course movers to the joystick
 * when the shop is entered. Collaborators found in Awake may be null and are tested before use.
 * The balance must be set before the feedback methods run, because they read it back from the save
 * record.
 */
#include "game/player/PlayerCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/loop/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "game/config/SaveDataManager.h"
#include "game/core/BehaviourExtensions.h"
#include "game/core/ContactTag.h"
#include "game/core/InGameEvents.h"
#include "game/core/TransformExtensions.h"
#include "game/pickups/CharacterStackPool.h"
#include "game/pickups/IInteractiveCharacter.h"
#include "game/pickups/LotteryMachine.h"
#include "game/pickups/ObstacleMoney.h"
#include "game/pickups/PickableMoney.h"
#include "game/pickups/PickableResource.h"
#include "game/pickups/SlotMachine.h"
#include "game/player/IEarningsTally.h"
#include "game/player/IMoneyDisplay.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerHorizontalMovement.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerMoveLane.h"
#include "game/player/PlayerSetting.h"
#include "game/stage/GoalLine.h"
#include "game/stage/ShoppingItem.h"

namespace ml {
namespace {

// The record holds the balance as int32, while sums are made in int64 and cut to this limit.
constexpr int64_t MAX_BALANCE = std::numeric_limits<int32_t>::max();

// Gives null both when no object has the tag and when the object lacks the component.
template <class T>
T* FindTagged(const char* tag) {
  SceneObject* o = SceneObject::FindWithTag(tag);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void PlayerCore::Fields(FieldVisitor& f) { f("_rb", _rb); }

void PlayerCore::Awake() {
  InGameEvents::Subscribe(this);
  _laneMovement = GetComponentInParent<PlayerMoveLane>();
  if (_laneMovement) _laneMovement->SetMoveSpeed(PlayerSetting::Character()->MoveSpeed());
  _horizontalMovement = GetComponent<PlayerHorizontalMovement>();
  _joystickMovement = GetComponent<PlayerJoystickMovement>();
  _animation = GetComponent<PlayerAnimation>();
  // Looked up once: if a window is not found now, its reports are skipped from here on.
  _moneyDisplay = FindTagged<IMoneyDisplay>(IMoneyDisplay::TAG);
  _earningsTally = FindTagged<IEarningsTally>(IEarningsTally::TAG);
  _stackPool = GetComponentInChildren<CharacterStackPool>();
}

// The animation picks up the animator of the model now in place.
void PlayerCore::Start() { InGameEvents::Trigger(GameEventType::CharSkinLoaded); }

void PlayerCore::OnDestroy() { InGameEvents::Dispose(this); }

// ---- events -------------------------------------------------------------------

void PlayerCore::OnTriggerEvent(GameEventType eventType) {
  // The course movers and the joystick are never switched on together: LevelStart enables the
  // first, PlayerEnteredShop the second, and AllItemBought and OnLeaveShop turn the joystick off
  // again.
  switch (eventType) {
    case GameEventType::LevelStart:
      SetCourseMovement(true);
      SetJoystick(false);
      break;
    case GameEventType::PlayerEnteredShop:
      SetCourseMovement(false);
      SetJoystick(true);
      // Also keeps a pause still pending from the course from restarting the course movers in the
      // shop.
      isShopping_ = true;
      // Physics moves the body on the shopping floor (the floor's walls stop it).
      if (_rb) _rb->SetIsKinematic(false);
      break;
    case GameEventType::AllItemBought:
      SetJoystick(false);
      if (const Camera* cam = Camera::Main())
        TransformExtensions::LookYToTarget(GetTransform(), cam->GetTransform().Position());
      // Facing the victory camera: the model stops facing its last step and
      // the stack goes onto the back.
      if (_joystickMovement) _joystickMovement->FaceForward(VICTORY_TURN_SECONDS);
      if (_stackPool) _stackPool->CarryOnBack(VICTORY_TURN_SECONDS);
      break;
    case GameEventType::OnLeaveShop: SetJoystick(false); break;
    // Passed on as CharSkinLoaded, on which PlayerAnimation fetches the new model's animator.
    case GameEventType::SkinChanged: InGameEvents::Trigger(GameEventType::CharSkinLoaded); break;
    default: break;
  }
}

// ---- contacts -------------------------------------------------------------------

void PlayerCore::OnTriggerEnter(Collider& collider) {
  SceneObject& other = collider.GetSceneObject();
  const std::optional<ContactTag> kind = ContactTagOf(other.Tag());
  // Objects whose tag is no contact tag are ignored.
  if (!kind) return;
  const auto setting = PlayerSetting::Character();
  switch (*kind) {
    case ContactTag::GoalLine:
      if (const GoalLine* goal = other.GetComponent<GoalLine>()) OnReachGoal(goal->EndGameType());
      break;
    case ContactTag::PickableMoney: PickMoney(other); break;
    case ContactTag::ObstacleMoney: HitObstacle(other); break;
    case ContactTag::SlotMachine:
      if (auto* machine = other.GetComponentInParent<SlotMachine>()) {
        Play({setting->SlotMachineWinProb(), setting->SlotMachineWinMoneyValue(), setting->SlotMachineLoseMoneyValue()},
             *machine);
        // Play only stops the course movers; this call schedules their restart, without which the
        // character would stay at the machine.
        PauseMovement(MACHINE_PAUSE_SECONDS);
      }
      break;
    case ContactTag::Lottery:
      if (auto* machine = other.GetComponentInParent<LotteryMachine>()) {
        Play({setting->LotteryWinProb(), setting->LotteryMachineWinMoneyValue(),
              setting->LotteryMachineLoseMoneyValue()},
             *machine);
        PauseMovement(MACHINE_PAUSE_SECONDS);
      }
      break;
    case ContactTag::ShoppingItem:
      if (auto* item = other.GetComponentInParent<ShoppingItem>()) Purchase(*item);
      break;
    case ContactTag::MoneyCatcher: EnterMoneyCatcher(other); break;
    case ContactTag::InteractiveCharacter: MeetCharacter(other); break;
  }
}

void PlayerCore::OnTriggerExit(Collider& collider) {
  SceneObject& other = collider.GetSceneObject();
  if (!other.CompareTag(TagName(ContactTag::MoneyCatcher))) return;
  // Entries whose object no longer exists are dropped too, as they would otherwise keep the list
  // from becoming empty.
  std::erase_if(_nearMoneyCatchers, [&](const Ref<SceneObject>& c) { return !c || c.Get() == &other; });
  // The loss goes on until the last catcher is left: leaving one of two overlapping catchers does
  // not stop it.
  if (_nearMoneyCatchers.empty() && !_stackLostRoutine.IsNone()) {
    StopRoutine(_stackLostRoutine);
    _stackLostRoutine = {};
  }
}

void PlayerCore::PickMoney(SceneObject& other) {
  // A full stack leaves the pile lying, still pickable; the money counts anyway.
  if (_stackPool)
    if (auto* resource = other.GetComponent<PickableResource>()) _stackPool->Store(resource, 0);
  // Stacking and paying depend on separate components, so an object without PickableMoney can be
  // stacked but earns nothing.
  const PickableMoney* money = other.GetComponent<PickableMoney>();
  if (!money) return;
  SetBalance(static_cast<int64_t>(Balance()) + money->PriceValue());
  GainFeedback(money->PriceValue());
}

void PlayerCore::HitObstacle(SceneObject& other) {
  const ObstacleMoney* obstacle = other.GetComponent<ObstacleMoney>();
  if (!obstacle) return;
  const int32_t price = obstacle->PriceValue();
  // Only a carried pile pays: one pile whatever the price.
  if (_stackPool && _stackPool->CurrentStackCount() > 0) {
    DropPiles(1);
    SetBalance(static_cast<int64_t>(Balance()) - price);
    StoreMoney();
    if (_earningsTally) _earningsTally->AddResultMoney(-price);
  }
  // The text and the removal of the obstacle happen with an empty stack too; only the balance and
  // the tally depend on a carried pile.
  if (_moneyDisplay) _moneyDisplay->ShowLostMoneyText(-price, TextPosition(LOST_TEXT_OFFSET));
  other.SetActive(false);
}

void PlayerCore::Play(const Gamble& gamble, GamblingMachine& machine) {
  SetCourseMovement(false);
  const int r = Random::Range(0, 100);
  // With winProb 30, a roll of 29 wins and a roll of 30 loses.
  if (r < gamble.winProb) {
    SetBalance(static_cast<int64_t>(Balance()) + gamble.winAmount);
    machine.PlayWin();
    if (_animation) _animation->SetAnimation(PlayerAnimation::CharAnimation::GamblingWin);
    GainFeedback(gamble.winAmount);
    // One pile per full 10 of money: a win of 45 adds 4 piles.
    if (_stackPool) _stackPool->Generate(gamble.winAmount / 10);
  } else {
    // loseAmount is signed and added as it is, so a loss has to be a negative number; -45 burns 4
    // piles below.
    SetBalance(static_cast<int64_t>(Balance()) + gamble.loseAmount);
    machine.PlayLose();
    if (_animation) _animation->SetAnimation(PlayerAnimation::CharAnimation::GamblingLose);
    LossFeedback(gamble.loseAmount);
    BurnPiles(std::abs(gamble.loseAmount / 10));
  }
}

void PlayerCore::Purchase(ShoppingItem& item) {
  // Balance and price are read once, before Buy, so the amount subtracted is the one that passed
  // the check.
  const int32_t balance = Balance();
  const int32_t price = item.ItemPrice();
  // A price equal to the balance is affordable. A refusal leaves before the stack or the balance
  // is touched.
  if (balance < price) {
    item.PlayNotEnoughMoneyEffect();
    return;
  }
  // The share of the stack that goes equals the share of the balance spent.
  // A free item takes nothing (also from an empty balance, where 0/0 has no share).
  if (_stackPool && price > 0) {
    const int count = _stackPool->CurrentStackCount();
    // Price 50 from a balance of 200 with 10 piles gives 0.25 * 10 = 2.5, so 2 piles go; spending
    // the whole balance takes them all. The division is done in float, since integers would give 0
    // for any price below the balance.
    const float share = static_cast<float>(price) / static_cast<float>(balance) * static_cast<float>(count);
    DropPiles(std::clamp(static_cast<int>(std::floor(share)), 0, count));
  }
  item.Buy();
  SetBalance(static_cast<int64_t>(balance) - price);
  // Only the display is updated: spending in the shop is not reported to the earnings tally.
  StoreMoney();
  InGameEvents::Trigger(GameEventType::ItemBought);
  Haptics::Haptic(HapticType::MediumImpact);
}

void PlayerCore::EnterMoneyCatcher(SceneObject& catcher) {
  // Each catcher is listed once, even if its trigger is entered again.
  const bool known = std::any_of(_nearMoneyCatchers.begin(), _nearMoneyCatchers.end(),
                                 [&](const Ref<SceneObject>& c) { return c.Get() == &catcher; });
  if (!known) _nearMoneyCatchers.emplace_back(&catcher);
  // One routine serves all catchers, so standing in two does not double the loss.
  if (_stackLostRoutine.IsNone()) _stackLostRoutine = StartRoutine(StackLostJob());
}

void PlayerCore::MeetCharacter(SceneObject& other) {
  IInteractiveCharacter* character = other.GetComponentInParent<IInteractiveCharacter>();
  if (!character) return;
  SetCourseMovement(false);
  if (_rb) _rb->SetVelocity(Vec3::Zero());
  character->OnCollisionPlayer();
  // Other characters only stop the player for the pause; an enemy also takes money.
  if (character->CharacterType() == InteractiveCharacterType::Enemy) {
    // Here a positive value means a loss, unlike loseAmount, so it is negated for the feedback: 50
    // lowers the balance by 50 and burns 5 piles.
    const int32_t value = character->MoneyValue();
    SetBalance(static_cast<int64_t>(Balance()) - value);
    if (_animation) _animation->SetAnimation(PlayerAnimation::CharAnimation::GamblingLose);
    LossFeedback(-value);
    BurnPiles(std::abs(-value / 10));
  }
  PauseMovement(CHARACTER_PAUSE_SECONDS);
}

Routine PlayerCore::StackLostJob() {
  // The interval is fixed when the routine starts, while the loss is read again on each round.
  const auto interval = PlayerSetting::Character()->LostMoneyIntervalByObstacle();
  while (true) {
    // Nothing is lost while the stack is empty, whatever the balance.
    if (_stackPool && _stackPool->CurrentStackCount() > 0) {
      const int32_t loss = PlayerSetting::Character()->LostMoneyValueByObstacle();
      // The setting is added with its sign, so it takes money away only when negative.
      SetBalance(static_cast<int64_t>(Balance()) + loss);
      StoreMoney();
      if (_moneyDisplay) _moneyDisplay->ShowLostMoneyText(loss, TextPosition(LOST_TEXT_OFFSET));
      if (_earningsTally) _earningsTally->AddResultMoney(loss);
      BurnPiles(1);
    }
    // The loop has no exit of its own; OnTriggerExit stops the routine.
    co_await WaitSeconds{interval};
  }
}

// ---- goal and death -------------------------------------------------------------

void PlayerCore::OnReachGoal(EndGameType) {
  // Touching the goal line again must not raise PlayerReachGoal twice.
  if (isReachedGoal_) return;
  isReachedGoal_ = true;
  if (_horizontalMovement) {
    _horizontalMovement->SetAllowInput(false);
    _horizontalMovement->ResetDefaultPosition();
  }
  // Forward movement goes on: the character runs through the doors into the shop.
  InGameEvents::Trigger(GameEventType::PlayerReachGoal);
}

void PlayerCore::OnDeath() {
  // Death is reported once; the flag also stops a pending pause from restarting the movement.
  if (isDead_) return;
  isDead_ = true;
  SetCourseMovement(false);
  InGameEvents::Trigger(GameEventType::PlayerDeath);
  Haptics::Haptic(HapticType::Failure);
}

// ---- movement switches ------------------------------------------------------------

void PlayerCore::SetCourseMovement(bool enabled) {
  if (_laneMovement) _laneMovement->SetEnableMovement(enabled);
  if (_horizontalMovement) _horizontalMovement->SetEnableMovement(enabled);
}

void PlayerCore::SetJoystick(bool enabled) {
  if (_joystickMovement) _joystickMovement->SetEnableMovement(enabled);
}

void PlayerCore::PauseMovement(float seconds) {
  SetCourseMovement(false);
  BehaviourExtensions::ExecWithDelay(*this, seconds, [this] {
    // A run that ended (death, shop) during the pause stays stopped.
    if (!isDead_ && !isShopping_) SetCourseMovement(true);
  });
}

// ---- money and piles -----------------------------------------------------------------

int32_t PlayerCore::Balance() {
  // The save record is the only place the balance is kept, so there is no copy here to fall out of
  // step; without a save manager it reads as 0.
  SaveDataManager* save = SaveDataManager::Instance();
  return save ? save->Data().StoredCoin : 0;
}

// Losing 50 from a balance of 30 leaves 0, not -20. Callers widen to int64 before adding, so the
// sum cannot overflow ahead of the clamp. The display is not refreshed here; each caller does that
// afterwards.
void PlayerCore::SetBalance(int64_t value) {
  if (SaveDataManager* save = SaveDataManager::Instance())
    save->Data().StoredCoin = static_cast<int32_t>(std::clamp<int64_t>(value, 0, MAX_BALANCE));
}

void PlayerCore::StoreMoney() {
  if (_moneyDisplay) _moneyDisplay->StoreMoney(Balance());
}

// Call after SetBalance, since StoreMoney shows the balance as saved at that moment.
void PlayerCore::GainFeedback(int32_t amount) {
  StoreMoney();
  if (_earningsTally) _earningsTally->AddResultMoney(amount);
  if (_moneyDisplay) _moneyDisplay->ShowGainedMoneyText(amount, TextPosition(GAINED_TEXT_OFFSET));
}

// The amount is expected with its minus sign, because the tally adds it as given.
void PlayerCore::LossFeedback(int32_t amount) {
  StoreMoney();
  if (_earningsTally) _earningsTally->AddResultMoney(amount);
  if (_moneyDisplay) _moneyDisplay->ShowLostMoneyText(amount, TextPosition(LOST_TEXT_OFFSET));
}

// Takes piles with their lost effect, for money lost on the course; a count of 5 with 2 piles left
// burns 2.
void PlayerCore::BurnPiles(int count) {
  if (!_stackPool) return;
  for (int i = 0; i < count; ++i) {
    // The stack may run empty before the count does.
    PickableResource* pile = _stackPool->Take(ResourceType::Money);
    if (!pile) continue;
    pile->PlayLostEffect();
    pile->GetSceneObject().SetActive(false);
  }
}

// Takes piles without the effect, for purchases and obstacle hits. The objects are deactivated,
// not destroyed.
void PlayerCore::DropPiles(int count) {
  if (!_stackPool) return;
  for (int i = 0; i < count; ++i)
    if (PickableResource* pile = _stackPool->Take(ResourceType::Money)) pile->GetSceneObject().SetActive(false);
}

// The offset is in world axes and does not turn with the character.
Vec3 PlayerCore::TextPosition(Vec3 offset) const { return GetTransform().Position() + offset; }

}  // namespace ml
