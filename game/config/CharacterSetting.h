/*
 * Keeps the tuning values for movement, gambling and obstacles in one record. The member
 * initialisers give a complete set of defaults, Fields lets a visitor reach the members by name,
 * and game code reads them through the const accessors.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "engine/reflect/FieldVisitor.h"

namespace ml {

// Player movement, shop-floor walking, gambling and obstacle values.
// Distances in world units, angles in degrees, times in seconds, money in
// coins; loss values are negative and added to the balance.
class CharacterSetting {
 public:
  static constexpr std::string_view RESOURCE_NAME = "CharacterSetting";
  static constexpr std::string_view CREATIVE_RESOURCE_NAME = "CharacterSettingCreative";

  // Returns a pointer to const, so callers can read the values but cannot change them or call the
  // non-const Fields.
  static std::shared_ptr<const CharacterSetting> Load();
  static std::shared_ptr<const CharacterSetting> LoadCreative();

  float MoveSpeed() const { return _moveSpeed; }
  float MoveSpeedKeyCapFitting() const { return _moveSpeedKeyCapFitting; }
  float MoveSpeedEndGame() const { return _moveSpeedEndGame; }
  float HMoveSpeedOnGround() const { return _hMoveSpeedOnGround; }
  float HMoveSmoothnessOnGround() const { return _hMoveSmoothnessOnGround; }
  float HMoveDisLimitOnGround() const { return _hMoveDisLimitOnGround; }
  float KeyRotValueZPerUnit() const { return _keyRotValueZPerUnit; }
  float CharRotLimitYOnGround() const { return _charRotLimitYOnGround; }
  float CharRotSpeedYOnGround() const { return _charRotSpeedYOnGround; }
  float MaxMoveSpeedWhenRunning() const { return _maxMoveSpeedWhenRunning; }
  float TurnSpeed() const { return _turnSpeed; }
  int32_t SlotMachineWinProb() const { return _slotMachineWinProb; }
  int32_t SlotMachineWinMoneyValue() const { return _slotMachineWinMoneyValue; }
  int32_t SlotMachineLoseMoneyValue() const { return _slotMachineLoseMoneyValue; }
  int32_t LotteryWinProb() const { return _lotteryWinProb; }
  int32_t LotteryMachineWinMoneyValue() const { return _lotteryMachineWinMoneyValue; }
  int32_t LotteryMachineLoseMoneyValue() const { return _lotteryMachineLoseMoneyValue; }
  int32_t LostMoneyValueByObstacle() const { return _lostMoneyValueByObstacle; }
  float LostMoneyIntervalByObstacle() const { return _lostMoneyIntervalByObstacle; }

  void Fields(FieldVisitor& f);

 private:
  // Speeds are in units per second: in 3 seconds the default covers 27 units, and the end-game
  // speed of 6 covers 18.
  float _moveSpeed = 9.f;
  float _moveSpeedKeyCapFitting = 4.f;
  float _moveSpeedEndGame = 6.f;
  float _hMoveSpeedOnGround = 9.f;
  float _hMoveSmoothnessOnGround = 14.f;
  // At the sideways speed of 9, a distance of 3 units takes about a third of a second before any
  // smoothing.
  float _hMoveDisLimitOnGround = 3.f;
  float _keyRotValueZPerUnit = 8.f;
  float _charRotLimitYOnGround = 25.f;
  float _charRotSpeedYOnGround = 6.f;
  float _maxMoveSpeedWhenRunning = 7.f;
  // Degrees per second, so a half turn takes 0.25 s.
  float _turnSpeed = 720.f;
  int32_t _slotMachineWinProb = 50;
  int32_t _slotMachineWinMoneyValue = 100;
  // Must stay negative, because it is added: a balance of 200 becomes 150.
  int32_t _slotMachineLoseMoneyValue = -50;
  int32_t _lotteryWinProb = 30;
  int32_t _lotteryMachineWinMoneyValue = 200;
  int32_t _lotteryMachineLoseMoneyValue = -60;
  int32_t _lostMoneyValueByObstacle = -10;
  // If the loss of -10 repeats at this interval, it costs 40 coins per second. A shorter interval
  // raises the cost as surely as a larger loss does.
  float _lostMoneyIntervalByObstacle = 0.25f;
};

}  // namespace ml
