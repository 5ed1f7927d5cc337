#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ml {

// A guide arrow that bobs 0.5 m up and down, 0.7 s each way, for ever. It
// moves its own object; `_arrowModel` is kept for the content.
class OnboardingArrow : public Behaviour {
 public:
  static constexpr float BOB_HEIGHT = 0.5f;
  static constexpr float BOB_SECONDS = 0.7f;

  void Awake() override;
  void Fields(FieldVisitor& f) override;

 private:
  Ref<Transform> _arrowModel;
};

}  // namespace ml
