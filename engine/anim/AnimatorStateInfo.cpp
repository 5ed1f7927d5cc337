/*
 * Answers name and tag queries by hashing the given text and comparing it with the stored hashes.
 */
#include "engine/anim/AnimatorStateInfo.h"

#include "engine/anim/Animator.h"

namespace ml {

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int h = Animator::StringToHash(name);
  return h == nameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

}  // namespace ml
