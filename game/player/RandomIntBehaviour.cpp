/*
 * Picks a random animation variant whenever its animator state is entered; a count of 3 gives 0, 1
 * or 2, and without a parameter name nothing is set.
 */
#include "game/player/RandomIntBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/loop/Random.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void RandomIntBehaviour::Fields(FieldVisitor& f) {
  f("_animCount", _animCount);
  f("_paramName", _paramName);
}

void RandomIntBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
  if (_paramName.empty()) return;
  // A count below 1 has only the variant 0.
  animator.SetInteger(_paramName, Random::Range(0, _animCount));
}

}  // namespace ml
