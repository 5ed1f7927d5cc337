/*
 * Fills a gauge once over a set time and calls back when full. Awake empties it and finds the
 * camera, Start tilts and hides the view, and Animate shows it and runs the fill. ResetGauge is
 * the shared way back: it stops the tween and restores the amount at which the fill began.
 */
#include "game/ui/widgets/IntervalGauge.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/TransformExtensions.h"
#include "game/ui/widgets/UiTweens.h"

namespace ml {

void IntervalGauge::Fields(FieldVisitor& f) {
  f("_gaugeColor", _gaugeColor);
  f("_gaugeFillImage", _gaugeFillImage);
  f("_canvas", _canvas);
  f("_gaugeViewParent", _gaugeViewParent);
}

void IntervalGauge::Awake() {
  if (_gaugeFillImage) _gaugeFillImage->SetFillAmount(0.f);
  if (Camera* cam = Camera::Main()) _mainCamTransform = &cam->GetTransform();
}

void IntervalGauge::Start() {
  if (!_gaugeViewParent) return;
  // The view tilts against the camera's pitch so that it faces the screen.
  Transform& view = *_gaugeViewParent;
  const Vec3 own = view.LocalEulerAngles();
  const float pitch = _mainCamTransform ? _mainCamTransform->LocalEulerAngles().x : 0.f;
  // A camera pitched at 30 gives the view -30; its own y and z are kept.
  view.SetLocalEulerAngles({-pitch, own.y, own.z});
  view.GetSceneObject().SetActive(false);
}

void IntervalGauge::LateUpdate() {
  if (_canvas && _mainCamTransform) TransformExtensions::LookYToTarget(*_canvas, _mainCamTransform->Position());
}

void IntervalGauge::Animate(float time, std::function<void()> OnComplete) {
  // Resetting before the amount is read matters: a restart at 0.6 of a fill begun at 0 stores 0,
  // not 0.6.
  ResetGauge();
  if (_gaugeViewParent) _gaugeViewParent->GetSceneObject().SetActive(true);
  isAnimating_ = true;
  if (!_gaugeFillImage) return;
  fillStart_ = _gaugeFillImage->FillAmount();
  hasFilled_ = true;
  Ref<IntervalGauge> self(this);
  _barFillTween = UiTweens::FillAmount(*_gaugeFillImage, 1.f, time)
                      .SetEase(Ease::Linear)
                      .OnComplete([self, done = std::move(OnComplete)] {
                        if (!self) return;
                        self->isAnimating_ = false;
                        self->ResetGauge();
                        // Called last, so a handler that starts the gauge again is not undone by
                        // the reset.
                        if (done) done();
                      });
}

void IntervalGauge::ResetGauge() {
  _barFillTween.Kill();
  // Before the first fill there is no stored start, so the amount is left alone.
  if (hasFilled_ && _gaugeFillImage) _gaugeFillImage->SetFillAmount(fillStart_);
  isAnimating_ = false;
}

void IntervalGauge::HideGauge() {
  ResetGauge();
  if (_gaugeViewParent) _gaugeViewParent->GetSceneObject().SetActive(false);
}

}  // namespace ml
