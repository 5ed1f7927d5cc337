#pragma once
#include "engine/math/Vec3.h"

namespace ml {

// Where the player core shows its money during a run: the balance and the
// floating amounts over the character. The playing window implements it; the
// player finds it by this tag, so the player needs no window.
class IMoneyDisplay {
 public:
  static constexpr const char* TAG = "PlayingWindow";

  virtual ~IMoneyDisplay() = default;
  // The balance in the save record changed.
  virtual void StoreMoney(int moneyValue) = 0;
  virtual void ShowGainedMoneyText(int value, Vec3 objectWorldPos) = 0;
  virtual void ShowLostMoneyText(int value, Vec3 objectWorldPos) = 0;
};

}  // namespace ml
