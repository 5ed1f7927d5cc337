#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace ml {

struct RaycastHit;

// Casts a ray straight down from the object every frame and keeps whether,
// where and at which slope there is ground below it.
class GroundDetection : public Behaviour {
 public:
  bool OnGround() const { return onGround_; }
  Vec3 GroundNormal() const { return groundNormal_; }
  Vec3 GroundPos() const { return groundPos_; }
  // Casts the same ray without changing any field.
  bool ExistsGround() const;

  void Fields(FieldVisitor& f) override;
  void Update() override;

 private:
  bool Cast(RaycastHit& hit) const;

  int32_t _groundLayer = 0;
  float _rayDistance = 0;
  float _rayStartPosOffset = 0;
  bool onGround_ = false;
  Vec3 groundNormal_;
  Vec3 groundPos_;
};

}  // namespace ml
