/*
 * Runs a button's idle loops, press feedback, disabled look and loading spinner. Awake records the
 * resting scale and sprites first, because the later animations and state changes are computed
 * from them. Pointer events drive the press tween, while SetLoadingState switches between the idle
 * loops and the spinner and sets the enabled look to match. Old idle loops are rewound and dropped
 * before new ones are built.
 */
#include "game/ui/widgets/FunctionalButton.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/UiTweens.h"

namespace ml {

void FunctionalButton::Fields(FieldVisitor& f) {
  f("_enableScaleAnimation", _enableScaleAnimation);
  f("_scaleAnimInterval", _scaleAnimInterval);
  f("_enablePressAnimation", _enablePressAnimation);
  f("_enableShine", _enableShine);
  f("_shineInterval", _shineInterval);
  f("_shineAnimDuration", _shineAnimDuration);
  f("_button", _button);
  f("_buttonImage", _buttonImage);
  f("_buttonRectTransform", _buttonRectTransform);
  f("_buttonCanvasGroup", _buttonCanvasGroup);
  f("_shineRectTransform", _shineRectTransform);
  f("_leftImage", _leftImage);
  f("_rightImage", _rightImage);
  f("_loadingSprite", _loadingSprite);
  f("_disableButtonSprite", _disableButtonSprite);
  f("_isLoading", _isLoading);
}

void FunctionalButton::Awake() {
  if (_leftImage) _defaultLeftSprite = _leftImage->GetSprite();
  if (_buttonImage) _defaultButtonSprite = _buttonImage->GetSprite();
  // The pulse and press tweens multiply this recorded scale and not the current one, so a tween
  // cut short midway does not shift the resting size.
  _defaultScale = ButtonTransform().LocalScale();
  // The press animation is bound to the engine button's pointer events.
  if (Button* b = _button.Get()) {
    Ref<FunctionalButton> self(this);
    downListener_ = b->onPointerDown.AddListener([self] {
      if (self) self->OnPointerDown();
    });
    upListener_ = b->onPointerUp.AddListener([self] {
      if (self) self->OnPointerUp();
    });
  }
}

void FunctionalButton::OnDestroy() {
  if (Button* b = _button.Get()) {
    // The listeners sit on the engine button, not on this object, so they are taken off with the
    // ids stored in Awake.
    b->onPointerDown.RemoveListener(downListener_);
    b->onPointerUp.RemoveListener(upListener_);
  }
}

// A button switched off as an object loses its pulse and shine.
void FunctionalButton::OnDisable() { StopAnimation(); }

Transform& FunctionalButton::ButtonTransform() const {
  return _buttonRectTransform ? _buttonRectTransform->GetTransform() : GetTransform();
}

void FunctionalButton::RewindSequences() {
  // Rewinding puts shine and scale back at rest; the stopped sequences are
  // dropped so that a restart never leaves two of them around.
  _shineAnimSeq.Rewind();
  _shineAnimSeq.Kill();
  _scaleAnimSeq.Rewind();
  _scaleAnimSeq.Kill();
}

void FunctionalButton::StartAnimation() {
  RewindSequences();
  if (_enableShine) StartShine();
  if (_enableScaleAnimation) StartPulse();
}

void FunctionalButton::StartShine() {
  if (!_shineRectTransform) return;
  RectTransform& shine = *_shineRectTransform;
  const Vec2 rest = shine.AnchoredPosition();
  Ref<RectTransform> ref(&shine);
  _shineAnimSeq = Sequence::Create();
  // The sweep ends at the mirrored x: from a rest of -120 it runs to 120, so it has a distance to
  // cover only when the rest x is negative. The callback returns it before the pause; with the
  // default times a cycle takes 0.6 + 1.5 = 2.1 seconds.
  _shineAnimSeq.Append(UiTweens::AnchorPosX(shine, std::fabs(rest.x), _shineAnimDuration).SetEase(Ease::Linear))
      .AppendCallback([ref, rest] {
        if (ref) ref->SetAnchoredPosition(rest);
      })
      .AppendInterval(_shineInterval);
  _shineAnimSeq.SetLoops(-1);
}

void FunctionalButton::StartPulse() {
  Transform& t = ButtonTransform();
  _scaleAnimSeq = Sequence::Create();
  // With the default 0.5 pause, one cycle is 0.3 + 0.4 + 0.4 + 0.5 = 1.6 seconds, and it ends at
  // the resting scale so the loop has no jump.
  _scaleAnimSeq.Append(TransformTweens::Scale(t, _defaultScale * 1.05f, 0.3f).SetEase(Ease::InOutQuad))
      .Append(TransformTweens::Scale(t, _defaultScale * 0.9f, 0.4f).SetEase(Ease::InOutQuad))
      .Append(TransformTweens::Scale(t, _defaultScale, 0.4f).SetEase(Ease::InOutQuad))
      .AppendInterval(_scaleAnimInterval);
  _scaleAnimSeq.SetLoops(-1);
}

void FunctionalButton::StopAnimation() {
  _shineAnimSeq.Rewind();
  _scaleAnimSeq.Rewind();
}

void FunctionalButton::OnPointerDown() {
  if (!_enablePressAnimation) return;
  pressTween_.Kill();
  pressTween_ = TransformTweens::Scale(ButtonTransform(), _defaultScale * PRESSED_SCALE, 0.2f);
}

void FunctionalButton::OnPointerUp() {
  if (!_enablePressAnimation) return;
  pressTween_.Kill();
  pressTween_ = TransformTweens::Scale(ButtonTransform(), _defaultScale, 0.4f).SetEase(Ease::OutBounce);
}

void FunctionalButton::SetButtonEnabled(bool isEnabled) {
  if (_buttonCanvasGroup) {
    _buttonCanvasGroup->SetAlpha(isEnabled ? 1.f : DISABLED_ALPHA);
    _buttonCanvasGroup->SetInteractable(isEnabled);
    _buttonCanvasGroup->SetBlocksRaycasts(isEnabled);
  }
  if (_buttonImage) _buttonImage->SetSprite(isEnabled ? _defaultButtonSprite : _disableButtonSprite);
}

void FunctionalButton::SetLoadingState(bool isLoading) {
  _isLoading = isLoading;
  if (_leftImage) {
    // A left icon without a default sprite is shown just for the spinner, then hidden again.
    _leftImage->GetSceneObject().SetActive(isLoading || !_defaultLeftSprite.IsNone());
    _leftImage->SetSprite(isLoading ? _loadingSprite : _defaultLeftSprite);
  }
  SetButtonEnabled(!isLoading);
  // The rewind restores the icon's starting angle before the kill; otherwise the next turn would
  // read its angle from the middle of a spin.
  _loadingImageRotTween.Rewind();
  _loadingImageRotTween.Kill();
  if (!isLoading) {
    StartAnimation();
    return;
  }
  RewindSequences();
  if (!_leftImage) return;
  Transform& icon = _leftImage->GetTransform();
  const Vec3 e = icon.LocalEulerAngles();
  // FastBeyond360 keeps the full turn, such as z 0 to -360, where a shortest-path rotation would
  // see equal angles and not move.
  _loadingImageRotTween = TransformTweens::LocalRotate(icon, {0, 0, e.z - 360.f}, 3.f, RotateMode::FastBeyond360)
                              .SetEase(Ease::Linear)
                              .SetLoops(-1);
}

}  // namespace ml
