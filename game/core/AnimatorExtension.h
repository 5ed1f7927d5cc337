#pragma once
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

namespace ml {

// Arms an animator trigger for exactly one frame: a trigger that no
// transition consumed within that frame is cleared instead of firing later.
class AnimatorExtension {
 public:
  static void SetTriggerOneFrame(Animator& animator, Behaviour& host, std::string_view name);
  static void SetTriggerOneFrame(Animator& animator, Behaviour& host, int id);
};

}  // namespace ml
