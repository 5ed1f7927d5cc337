#pragma once
#include "engine/physics/Collider.h"

namespace ml {

// A sphere around the centre; its radius scales with the largest absolute
// axis of the lossy scale, so it stays a sphere under any scale.
class SphereCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  WorldShape ComputeWorldShape() const override;
  void Fields(FieldVisitor& f) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace ml
