#pragma once
#include <cstdint>
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace ml {

// On an animator state: each time the state is entered, sets an integer
// parameter to a random variant in [0, count).
class RandomIntBehaviour final : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
  void Fields(FieldVisitor& f) override;

 private:
  int32_t _animCount = 0;
  std::string _paramName;
};

}  // namespace ml
