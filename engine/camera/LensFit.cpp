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

// The view grows k times taller around the kept row: k - 1 framed heights
// of new view, (1 - keptRow) of them above it and keptRow below, so its
// centre moves up by (k - 1)(1 - 2 keptRow) / 2 framed heights, or that over
// k of the new view's.
float LensFit::VerticalShift(float keptRow, float aspect, float framedAspect) {
  if (!(aspect > 0.f) || !(aspect < framedAspect) || !(keptRow >= 0.f && keptRow <= 1.f)) return 0.f;
  const float k = framedAspect / aspect;
  return (k - 1.f) * (1.f - 2.f * keptRow) / (2.f * k);
}

}  // namespace ml
