/*
 * Switches a character's limbs between animation and physics. Awake collects the rigid bodies
 * once, and the later calls flip their kinematic flag and, except for Freeze, the animator, which
 * would otherwise pose the same limbs that physics moves. IsTarget filters the bodies on every
 * switch.
 */
#include "game/player/RagdollActivator.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Random.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void RagdollActivator::Fields(FieldVisitor& f) {
  f("_excludeLayer", _excludeLayer);
  f("_excludeTags", _excludeTags);
}

void RagdollActivator::Awake() {
  _animator = GetComponent<Animator>();
  _ragdollRigidbodies.clear();
  for (Rigidbody* rb : GetComponentsInChildren<Rigidbody>(true)) _ragdollRigidbodies.emplace_back(rb);
}

// Also rejects empty references, so callers may dereference whatever passes.
bool RagdollActivator::IsTarget(const Rigidbody* body) const {
  if (!body) return false;
  const SceneObject& o = body->GetSceneObject();
  if (std::find(_excludeTags.begin(), _excludeTags.end(), o.Tag()) != _excludeTags.end()) return false;
  return !Layers::Contains(_excludeLayer, o.Layer());
}

void RagdollActivator::SetKinematic(bool kinematic) {
  for (const Ref<Rigidbody>& rb : _ragdollRigidbodies)
    if (IsTarget(rb)) rb->SetIsKinematic(kinematic);
}

void RagdollActivator::Activate() {
  SetKinematic(false);
  if (_animator) _animator->SetEnabled(false);
}

void RagdollActivator::Activate(Vec3 force) {
  if (_animator) _animator->SetEnabled(false);
  for (const Ref<Rigidbody>& rb : _ragdollRigidbodies) {
    if (!IsTarget(rb)) continue;
    // Must come before the kick, since a kinematic body does not respond to forces.
    rb->SetIsKinematic(false);
    // Drawn separately for each body so that the limbs scatter: a force of (0, 5, 0) gives x and z
    // between -1 and 1 and y between 4 and 6. As a velocity change it acts alike on light and
    // heavy limbs.
    const Vec3 kick(Random::Range(force.x - 1.f, force.x + 1.f), Random::Range(force.y - 1.f, force.y + 1.f),
                    Random::Range(force.z - 1.f, force.z + 1.f));
    rb->AddForce(kick, ForceMode::VelocityChange);
  }
}

void RagdollActivator::Inactivate() {
  SetKinematic(true);
  if (_animator) _animator->SetEnabled(true);
}

void RagdollActivator::Freeze() { SetKinematic(true); }

}  // namespace ml
