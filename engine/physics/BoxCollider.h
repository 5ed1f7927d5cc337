#pragma once
#include "engine/physics/Collider.h"

namespace ml {

// An oriented box of `size` (local units) around the centre.
class BoxCollider final : public Collider {
 public:
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

  WorldShape ComputeWorldShape() const override;
  void Fields(FieldVisitor& f) override;

 private:
  Vec3 size_ = Vec3::One();
};

}  // namespace ml
