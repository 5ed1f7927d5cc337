#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ml {

// A billboard: after each frame's updates it takes the main camera's world
// rotation, so the camera sees it face-on in the same frame.
class LookToMainCamera : public Behaviour {
 public:
  void Awake() override;
  void LateUpdate() override;
  void Fields(FieldVisitor& f) override;

 private:
  Ref<Transform> _mainCamTransform;
};

}  // namespace ml
