#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ml {

class Rigidbody;

// A gravity of one body's own: an acceleration along world up each physics
// step (negative pulls down), independent of the body's mass.
class LocalGravity : public Behaviour {
 public:
  bool UseGravity = true;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void FixedUpdate() override;

 private:
  float _gravity = 0;
  Ref<Rigidbody> _rb;
};

}  // namespace ml
