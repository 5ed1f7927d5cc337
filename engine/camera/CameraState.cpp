/*
 * Lists the lens settings for a field visitor and mixes two shots into one, field by field.
 */
#include "engine/camera/CameraState.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/FieldVisitor.h"

namespace ml {

void LensSettings::Fields(FieldVisitor& f) {
  f("FieldOfView", FieldOfView);
  f("NearClipPlane", NearClipPlane);
  f("FarClipPlane", FarClipPlane);
}

CameraState CameraState::Blend(const CameraState& from, const CameraState& to, float weight) {
  // Clamped once here, so the unclamped lerps below stay between the two shots: weight 1.5 gives
  // `to`, and fields of view 60 and 40 at 0.25 give 55.
  const float w = Mathf::Clamp01(weight);
  CameraState out;
  out.position = Vec3::LerpUnclamped(from.position, to.position, w);
  out.rotation = Quat::Slerp(from.rotation, to.rotation, w);
  out.lens.FieldOfView = Mathf::LerpUnclamped(from.lens.FieldOfView, to.lens.FieldOfView, w);
  out.lens.NearClipPlane = Mathf::LerpUnclamped(from.lens.NearClipPlane, to.lens.NearClipPlane, w);
  out.lens.FarClipPlane = Mathf::LerpUnclamped(from.lens.FarClipPlane, to.lens.FarClipPlane, w);
  return out;
}

}  // namespace ml
