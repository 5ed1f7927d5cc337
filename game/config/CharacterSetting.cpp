/*
 * Loads the character values from one of two resources and lists their fields for a FieldVisitor.
 * Both loaders produce the same type and differ only in the resource name, and neither turns to
 * the other when its own load yields nothing.
 */
#include "game/config/CharacterSetting.h"

#include "engine/assets/Resources.h"

namespace ml {

std::shared_ptr<const CharacterSetting> CharacterSetting::Load() {
  return Resources::Load<CharacterSetting>(RESOURCE_NAME);
}

std::shared_ptr<const CharacterSetting> CharacterSetting::LoadCreative() {
  return Resources::Load<CharacterSetting>(CREATIVE_RESOURCE_NAME);
}

// The order of calls matters: each Group call precedes the fields it heads, so a field moved past
// one lands under another heading. A new member needs a line here before a visitor can reach it.
void CharacterSetting::Fields(FieldVisitor& f) {
  f.Group("Player Movement");
  f("_moveSpeed", _moveSpeed);
  f("_moveSpeedKeyCapFitting", _moveSpeedKeyCapFitting);
  f("_moveSpeedEndGame", _moveSpeedEndGame);
  f("_hMoveSpeedOnGround", _hMoveSpeedOnGround);
  f("_hMoveSmoothnessOnGround", _hMoveSmoothnessOnGround);
  f("_hMoveDisLimitOnGround", _hMoveDisLimitOnGround);
  f("_keyRotValueZPerUnit", _keyRotValueZPerUnit);
  f("_charRotLimitYOnGround", _charRotLimitYOnGround);
  f("_charRotSpeedYOnGround", _charRotSpeedYOnGround);
  f.Group("Joystick Movement");
  f("_maxMoveSpeedWhenRunning", _maxMoveSpeedWhenRunning);
  f("_turnSpeed", _turnSpeed);
  f.Group("Gambling and Obstacles");
  f("_slotMachineWinProb", _slotMachineWinProb);
  f("_slotMachineWinMoneyValue", _slotMachineWinMoneyValue);
  f("_slotMachineLoseMoneyValue", _slotMachineLoseMoneyValue);
  f("_lotteryWinProb", _lotteryWinProb);
  f("_lotteryMachineWinMoneyValue", _lotteryMachineWinMoneyValue);
  f("_lotteryMachineLoseMoneyValue", _lotteryMachineLoseMoneyValue);
  f("_lostMoneyValueByObstacle", _lostMoneyValueByObstacle);
  f("_lostMoneyIntervalByObstacle", _lostMoneyIntervalByObstacle);
}

}  // namespace ml
