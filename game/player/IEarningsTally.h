#pragma once

namespace ml {

// The level's earnings, as the player core reports every amount it gains or
// loses. The result window implements it; the player finds it by this tag,
// so the player needs no window.
class IEarningsTally {
 public:
  static constexpr const char* TAG = "ResultWindow";

  virtual ~IEarningsTally() = default;
  // A signed amount.
  virtual void AddResultMoney(int value) = 0;
};

}  // namespace ml
