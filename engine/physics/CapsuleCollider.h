#pragma once
#include "engine/physics/Collider.h"

namespace ml {

// A capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z): `height`
// is its full length including both caps. Under scale, the height follows
// the scale of its own axis and the radius the larger of the other two; a
// height below two radii leaves a sphere.
class CapsuleCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  // Values outside 0..2 are ignored.
  void SetDirection(int direction);

  WorldShape ComputeWorldShape() const override;
  void Fields(FieldVisitor& f) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace ml
