#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace ml {

class GroundDetection;

// Sideways steering inside the lane root: each frame's horizontal drag moves
// a target offset, held off the course walls by side ray casts; the
// character glides there, its model tilts toward the steering direction, and
// its feet follow the ground height.
class PlayerHorizontalMovement final : public Behaviour {
 public:
  bool EnableMovement() const { return enableMovement_; }
  void SetEnableMovement(bool enable) { enableMovement_ = enable; }
  bool AllowInput() const { return allowInput_; }
  void SetAllowInput(bool allow) { allowInput_ = allow; }
  // Glides back to the middle of the lane at the usual smoothing.
  void ResetDefaultPosition() { _requiredMovePos = Vec3::Zero(); }
  // Target local x of the character.
  float RequiredX() const { return _requiredMovePos.x; }

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  static constexpr float WALL_RAY_HEIGHT = 0.5f;
  static constexpr float WALL_RAY_LENGTH = 20.f;

 private:
  void Steer();
  void TakeDrag(float deltaX);
  // World x limits on either side: a wall's x less the clearance, or the
  // configured distance limit when no wall is near.
  float WallLimit(float side, float disLimit) const;
  void Glide();

  float _disToWall = 0;
  Ref<Transform> _charModel;
  bool enableMovement_ = false;
  bool allowInput_ = true;
  Ref<GroundDetection> _groundDetection;
  Vec3 _requiredMovePos;
  Quat _defaultLocalRot = Quat::Identity();
  Quat _requiredRot = Quat::Identity();
};

}  // namespace ml
