#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace ml {

class Animator;
class Rigidbody;

// Turns the model into a physics ragdoll and back: the limb bodies go
// dynamic and the animator stops posing them, or the bodies freeze again.
// Bodies on excluded layers or with excluded tags are never switched.
class RagdollActivator : public Behaviour {
 public:
  void Activate();
  // Also kicks each body by a velocity change of `force` ± 1 on every axis.
  void Activate(Vec3 force);
  void Inactivate();
  // Kinematic again, the animator left as it is.
  void Freeze();

  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  bool IsTarget(const Rigidbody* body) const;
  void SetKinematic(bool kinematic);

  int32_t _excludeLayer = 0;
  std::vector<std::string> _excludeTags;
  Ref<Animator> _animator;
  std::vector<Ref<Rigidbody>> _ragdollRigidbodies;
};

}  // namespace ml
