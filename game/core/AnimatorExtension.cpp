/*
 * Sets an animator trigger at once and starts a routine on the host that resets it a frame later.
 */
#include "game/core/AnimatorExtension.h"

#include "engine/core/Ref.h"

namespace ml {
namespace {
Routine ResetNextFrame(Ref<Animator> animator, int id) {
  co_await NextFrame{};
  // The animator may be gone after the wait, so the reference is resolved only now.
  if (Animator* a = animator.Get()) a->ResetTrigger(id);
}
}  // namespace

void AnimatorExtension::SetTriggerOneFrame(Animator& animator, Behaviour& host, std::string_view name) {
  SetTriggerOneFrame(animator, host, Animator::StringToHash(name));
}

void AnimatorExtension::SetTriggerOneFrame(Animator& animator, Behaviour& host, int id) {
  animator.SetTrigger(id);
  host.StartRoutine(ResetNextFrame(Ref<Animator>(&animator), id));
}

}  // namespace ml
