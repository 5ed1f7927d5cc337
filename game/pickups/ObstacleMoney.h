#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace ml {

// A money gate: costs its price (and one carried pile) when run into. The
// player core charges it and switches it off; this only spins its model.
class ObstacleMoney final : public Behaviour {
 public:
  // The model that spins while the obstacle stands.
  Transform* SpinModel() const { return _resourceModel.Get(); }
  int32_t PriceValue() const { return _priceValue; }
  void StartAnimate();

  void Fields(FieldVisitor& f) override;
  void Awake() override { StartAnimate(); }

  static constexpr float SPIN_SECONDS = 2.5f;

 private:
  int32_t _priceValue = 0;
  Ref<Transform> _resourceModel;
  Tween _rotateTween;
};

}  // namespace ml
