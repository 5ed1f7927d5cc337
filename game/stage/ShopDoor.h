#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace ml {

class NotifiableTrigger;
class Transform;

// A pair of door leaves in front of the shopping floor that swing open when
// the character reaches their trigger. They never close again.
class ShopDoor : public Behaviour {
 public:
  static constexpr Vec3 LEFT_OPEN_EULER{0.f, -163.f, 0.f};
  static constexpr Vec3 RIGHT_OPEN_EULER{0.f, 163.f, 0.f};
  static constexpr float OPEN_SECONDS = 0.5f;

  void Open();
  bool IsOpen() const { return open_; }

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

 private:
  static void Swing(Transform* leaf, Vec3 euler);

  Ref<Transform> _leftDoor;
  Ref<Transform> _rightDoor;
  Ref<NotifiableTrigger> _openTrigger;
  bool open_ = false;
};

}  // namespace ml
