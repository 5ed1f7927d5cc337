/*
 * Turns a screen size into the number of pixels per UI unit, either as a constant or by comparing
 * the screen with the reference resolution. The last result is kept with its inputs, so setters
 * and loading need no invalidation step.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/PortableMath.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/UiEnumNames.h"

namespace ml {

void CanvasScaler::Fields(FieldVisitor& f) {
  f("_uiScaleMode", _uiScaleMode);
  f("_referenceResolution", _referenceResolution);
  f("_matchWidthOrHeight", _matchWidthOrHeight);
  f("_scaleFactor", _scaleFactor);
}

Vec2 CanvasScaler::ScreenSize() {
  const Platform* p = Platform::CurrentOrNull();
  const Vec2 s = p ? p->ScreenSize() : DEFAULT_REFERENCE;
  // A screen with a zero or negative side counts as no screen, so callers get positive sizes.
  return s.x > 0 && s.y > 0 ? s : DEFAULT_REFERENCE;
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  const Answer& a = last_;
  // Every input of Compute is compared exactly; a new one added there must join this test and
  // Answer, or stale factors would be returned.
  if (a.known && a.mode == _uiScaleMode && a.screen.x == screen.x && a.screen.y == screen.y &&
      a.reference.x == _referenceResolution.x && a.reference.y == _referenceResolution.y &&
      a.match == _matchWidthOrHeight && a.constant == _scaleFactor)
    return a.factor;
  last_ = {screen, _referenceResolution, _matchWidthOrHeight, _scaleFactor, _uiScaleMode, Compute(screen), true};
  return last_.factor;
}

float CanvasScaler::Compute(Vec2 screen) const {
  if (_uiScaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor > 0 ? _scaleFactor : 1.f;
  if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  const float match = Mathf::Clamp01(_matchWidthOrHeight);
  const float logW = PortableMath::Log2(screen.x / _referenceResolution.x);
  const float logH = PortableMath::Log2(screen.y / _referenceResolution.y);
  // Blending the logarithms gives a geometric mean: 2160x1920 against 1080x1920 has logs 1 and 0,
  // so a match of 0.5 yields 2^0.5, about 1.41.
  return PortableMath::Exp2(Mathf::Lerp(logW, logH, match));
}

}  // namespace ml
