#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace ml {

// Holds the object's world size whatever its parents do: the world scale
// taken before the first frame is restored every frame by adjusting the
// local scale. An axis whose world scale is 0 cannot be restored by
// scaling and is left alone until its parent gives it a size again.
class FixedScale : public Behaviour {
 public:
  Vec3 defaultScale = Vec3::One();

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& f) override;
};

}  // namespace ml
