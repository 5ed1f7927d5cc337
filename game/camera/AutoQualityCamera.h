#pragma once
#include "engine/core/Behaviour.h"

namespace ml {

// Sits on the parent of the virtual cameras and sets how far they see:
// farther in creative mode, where footage is framed wider.
class AutoQualityCamera : public Behaviour {
 public:
  static constexpr float FAR_CLIP = 140.f;
  static constexpr float CREATIVE_FAR_CLIP = 170.f;
  static constexpr const char* LOG_PREFIX = "AutoQuality Helper: camera farclipplane -> ";

  void Start() override { SetFarClipPlane(); }
  // Every virtual camera below this object, inactive ones included.
  void SetFarClipPlane();
};

}  // namespace ml
