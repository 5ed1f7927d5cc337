#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace ml {

class FieldVisitor;

// What a lens shows: vertical field of view in degrees and the clip planes.
struct LensSettings {
  static constexpr float DEFAULT_FIELD_OF_VIEW = 60.f;
  static constexpr float DEFAULT_NEAR_CLIP = 0.3f;
  static constexpr float DEFAULT_FAR_CLIP = 1000.f;

  float FieldOfView = DEFAULT_FIELD_OF_VIEW;
  float NearClipPlane = DEFAULT_NEAR_CLIP;
  float FarClipPlane = DEFAULT_FAR_CLIP;

  void Fields(FieldVisitor& f);
};

// One shot as the real camera would show it: world pose plus lens.
struct CameraState {
  Vec3 position;
  Quat rotation = Quat::Identity();
  LensSettings lens;

  // Position and lens lerp, rotation slerps; `weight` is clamped to [0, 1].
  static CameraState Blend(const CameraState& from, const CameraState& to, float weight);
};

}  // namespace ml
