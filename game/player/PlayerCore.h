#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/core/InterfaceRef.h"
#include "game/stage/EndGameType.h"

namespace ml {

class CharacterStackPool;
class GamblingMachine;
class IEarningsTally;
class IMoneyDisplay;
class PlayerAnimation;
class PlayerHorizontalMovement;
class PlayerJoystickMovement;
class PlayerMoveLane;
class Rigidbody;
class ShoppingItem;

// The hub of the player's character: classifies every trigger it enters by
// tag and turns it into money (the save record's StoredCoin), carried piles
// and level events; switches the movers as the level goes from start to
// course to shop; reports each change to the money display and the
// earnings tally (the playing and result windows).
class PlayerCore final : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  static constexpr const char* TAG = "Player";

  bool IsReachedGoal() const { return isReachedGoal_; }
  bool IsShopping() const { return isShopping_; }
  bool IsDead() const { return isDead_; }
  CharacterStackPool* StackPool() const { return _stackPool; }
  // Whether the money-catcher routine is running.
  bool IsLosingStack() const { return !_stackLostRoutine.IsNone(); }

  // Ends the run in failure (once). No contact calls it; it is the only
  // source of PlayerDeath, for hazards and tools that need one.
  void OnDeath();

  void OnTriggerEvent(GameEventType eventType) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static constexpr float MACHINE_PAUSE_SECONDS = 1.2f;
  static constexpr float CHARACTER_PAUSE_SECONDS = 1.0f;
  static constexpr float VICTORY_TURN_SECONDS = 0.4f;
  static constexpr Vec3 GAINED_TEXT_OFFSET{0.8f, 2.f, 0.f};
  static constexpr Vec3 LOST_TEXT_OFFSET{-0.8f, 2.f, 0.f};

 private:
  struct Gamble {
    int32_t winProb;
    int32_t winAmount;
    int32_t loseAmount;
  };

  void OnReachGoal(EndGameType endGameType);
  void PickMoney(SceneObject& other);
  void HitObstacle(SceneObject& other);
  void Play(const Gamble& gamble, GamblingMachine& machine);
  void Purchase(ShoppingItem& item);
  void EnterMoneyCatcher(SceneObject& catcher);
  void MeetCharacter(SceneObject& other);
  Routine StackLostJob();

  void SetCourseMovement(bool enabled);
  void SetJoystick(bool enabled);
  void PauseMovement(float seconds);
  // Balance arithmetic: gains saturate, losses clamp to 0 .. int32 max.
  static int32_t Balance();
  static void SetBalance(int64_t value);
  void GainFeedback(int32_t amount);
  void LossFeedback(int32_t amount);
  void StoreMoney();
  void BurnPiles(int count);
  void DropPiles(int count);
  Vec3 TextPosition(Vec3 offset) const;

  Ref<Rigidbody> _rb;
  bool isReachedGoal_ = false;
  bool isShopping_ = false;
  bool isDead_ = false;
  Ref<PlayerMoveLane> _laneMovement;
  Ref<PlayerHorizontalMovement> _horizontalMovement;
  Ref<PlayerJoystickMovement> _joystickMovement;
  Ref<PlayerAnimation> _animation;
  InterfaceRef<IMoneyDisplay> _moneyDisplay;
  InterfaceRef<IEarningsTally> _earningsTally;
  Ref<CharacterStackPool> _stackPool;
  std::vector<Ref<SceneObject>> _nearMoneyCatchers;
  RoutineHandle _stackLostRoutine;
};

}  // namespace ml
