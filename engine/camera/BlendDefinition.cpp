/*
 * Turns elapsed time into the incoming camera's weight and names the blend types' fields for the
 * visitor.
 */
#include "engine/camera/BlendDefinition.h"

#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"

namespace ml {

float BlendDefinition::Weight(float elapsed) const {
  if (IsCut()) return 1.f;
  // Duration is above zero once IsCut is ruled out. With Duration 2, 0.5 seconds gives u = 0.25
  // and an ease-in-out weight of 0.15625.
  const float u = Mathf::Clamp01(elapsed / Duration);
  switch (Style) {
    case BlendStyle::EaseInOut: return u * u * (3.f - 2.f * u);
    case BlendStyle::EaseIn: return Eases::Evaluate(Ease::InQuad, u);
    case BlendStyle::EaseOut: return Eases::Evaluate(Ease::OutQuad, u);
    case BlendStyle::Linear:
    case BlendStyle::Cut: break;
  }
  return u;
}

void BlendDefinition::Fields(FieldVisitor& f) {
  f("Style", Style);
  f("Duration", Duration);
}

void CustomBlend::Fields(FieldVisitor& f) {
  f("From", From);
  f("To", To);
  f("Blend", Blend);
}

}  // namespace ml
