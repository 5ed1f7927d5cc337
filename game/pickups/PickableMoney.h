#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace ml {

// The value of a money pile. Crediting and stacking are the player core's
// and the stack pool's business.
class PickableMoney : public Behaviour {
 public:
  // What a pickup credits: the placed value from creation on.
  int32_t PriceValue() const { return priceValue_; }
  void SetPriceValue(int32_t value) { priceValue_ = value; }
  // Glides the pile to `movedPos` (world) in 0.1 s, then calls `onCompleted`.
  void Move(Vec3 movedPos, std::function<void()> onCompleted = nullptr);

  void Fields(FieldVisitor& f) override;
  void Awake() override { priceValue_ = _priceValue; }

  static constexpr float MOVE_SECONDS = 0.1f;

 private:
  int32_t _priceValue = 0;
  int32_t priceValue_ = 0;
};

}  // namespace ml
