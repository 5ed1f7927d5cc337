/*
 * Animates a fill bar and picks its colour from the amount shown, with a blinking alert and scale
 * effects on top. Fill changes go through ApplyFill, so the colour changes as the animated amount
 * crosses a threshold and not when the target is set. Scale effects aim at multiples of the size
 * recorded in Awake.
 */
#include "game/ui/widgets/InkBar.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/widgets/UiTweens.h"

namespace ml {

void InkBar::Fields(FieldVisitor& f) {
  f("_goodStateColor", _goodStateColor);
  f("_averageStateColor", _averageStateColor);
  f("_fairStateColor", _fairStateColor);
  f("_barFillImage", _barFillImage);
  f("_alertImage", _alertImage);
}

void InkBar::Awake() {
  ApplyFill(1.f);
  if (_alertImage) _alertImage->GetSceneObject().SetActive(false);
  _defaultScale = GetTransform().LocalScale();
}

Color InkBar::ColorFor(float fill) const {
  // Both thresholds are inclusive: 0.75 is good, 0.74 and 0.2 are average, 0.19 is fair.
  if (fill >= GOOD_FROM) return _goodStateColor;
  if (fill >= AVERAGE_FROM) return _averageStateColor;
  return _fairStateColor;
}

void InkBar::ApplyFill(float fill) {
  if (!_barFillImage) return;
  _barFillImage->SetFillAmount(fill);
  // The amount is read back so that the colour matches what the image holds.
  _barFillImage->SetColor(ColorFor(_barFillImage->FillAmount()));
}

void InkBar::SetBarValue(float ratioValue, float animTime) {
  _barFillSeq.Kill();
  if (!_barFillImage) return;
  Ref<InkBar> self(this);
  Ref<Image> fill = _barFillImage;
  _barFillSeq = Tweens::To<float>([fill] { return fill ? fill->FillAmount() : 0.f; },
                                  [self](float v) {
                                    if (self) self->ApplyFill(v);
                                  },
                                  ratioValue, animTime)
                    .SetEase(Ease::Linear)
                    .SetTarget(*_barFillImage)
                    // Interpolation can land a hair below the target, which
                    // would show the lower state exactly at a threshold.
                    .OnComplete([self, ratioValue] {
                      if (self) self->ApplyFill(ratioValue);
                    });
}

void InkBar::ShowAlert() {
  // The object's active flag doubles as the alert state, so repeated calls do not stack blinks.
  if (!_alertImage || _alertImage->GetSceneObject().ActiveSelf()) return;
  _alertImage->GetSceneObject().SetActive(true);
  _alertBlinkTween = UiTweens::Fade(*_alertImage, 0.6f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void InkBar::HideAlert() {
  if (!_alertImage || !_alertImage->GetSceneObject().ActiveSelf()) return;
  _alertBlinkTween.Kill();
  _alertImage->GetSceneObject().SetActive(false);
}

// The ratio applies to the recorded size, so calling with 0.5 twice gives half, not a quarter.
void InkBar::SetScaleRatio(float ratio) { TransformTweens::Scale(GetTransform(), _defaultScale * ratio, 0.2f); }

void InkBar::RippleView() {
  // Rewinding before the kill undoes a half-finished ripple, so the next one swings back to the
  // proper size.
  Tweens::RewindTweensOf(GetTransform());
  Tweens::KillTweensOf(GetTransform());
  TransformTweens::Scale(GetTransform(), _defaultScale * 1.15f, 0.1f).SetLoops(2, LoopType::Yoyo);
}

void InkBar::MoveEndgamePos() {
  TransformTweens::LocalMove(GetTransform(), {0.09f, 2.83f, -1.86f}, 0.3f).SetEase(Ease::Linear);
}

}  // namespace ml
