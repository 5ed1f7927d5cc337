#include "engine/camera/LensFit.h"

#include "engine/math/Mathf.h"
#include "engine/math/PortableMath.h"

namespace ml {

float LensFit::VerticalFieldOfView(float framedFov, float aspect, float framedAspect) {
  // Also keeps a degenerate (zero-sized or unknown) screen on the framed lens.
  if (!(aspect > 0.f) || !(aspect < framedAspect)) return framedFov;
  const float tanHalf = PortableMath::Tan(framedFov * 0.5f * Mathf::DEG2RAD);
  return 2.f * PortableMath::Atan(tanHalf * framedAspect / aspect) * Mathf::RAD2DEG;
}

}  // namespace ml
