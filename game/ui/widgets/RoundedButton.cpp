/*
 * Loops a button's pulse and sweeps a twinkle over it. Awake either switches the twinkle off or
 * records its resting position; StartAnimation then builds one loop, a pulse that triggers
 * TwinkleOnce or, with the pulse disabled, a sweep alone. StopAnimation rewinds the loops but
 * keeps them, so StartAnimation kills them itself before building new ones.
 */
#include "game/ui/widgets/RoundedButton.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/UiTweens.h"

namespace ml {

void RoundedButton::Fields(FieldVisitor& f) {
  f("_useTwinkleEffect", _useTwinkleEffect);
  f("_useScaleAnimation", _useScaleAnimation);
  f("_twinkleEffect", _twinkleEffect);
  f("_button", _button);
}

void RoundedButton::Awake() {
  if (!_twinkleEffect) return;
  if (!_useTwinkleEffect) {
    _twinkleEffect->SetActive(false);
    return;
  }
  _twinkleEffectRect = _twinkleEffect->GetComponent<RectTransform>();
  if (_twinkleEffectRect) _twinkleEffectDefaultPos = _twinkleEffectRect->AnchoredPosition();
}

float RoundedButton::SweepTarget() const {
  const auto* own = GetSceneObject().GetComponent<RectTransform>();
  const float width = own ? own->GetRect().width : 0.f;
  // Callers check the rectangle first. The target is relative to the current x, so the twinkle
  // must be at rest: from -150 with a width of 200 it is 250.
  return _twinkleEffectRect->AnchoredPosition().x + 2.f * width;
}

void RoundedButton::StartAnimation() {
  // A restart begins from rest instead of stacking a second cycle.
  StopAnimation();
  _scaleSeq.Kill();
  _twinkleSeq.Kill();
  Transform& t = GetTransform();
  auto scale = [&t](float to, float duration) {
    return TransformTweens::Scale(t, to, duration).SetEase(Ease::InOutQuad);
  };
  if (_useScaleAnimation) {
    Ref<RoundedButton> self(this);
    _scaleSeq = Sequence::Create();
    // Each half lasts 0.3 + 0.4 + 0.4 + 0.5 = 1.6 seconds. The twinkle starts at the second peak,
    // 1.9 seconds in, and its 0.7 seconds end before the cycle does at 3.2.
    _scaleSeq.Append(scale(1.05f, 0.3f))
        .Append(scale(0.9f, 0.4f))
        .Append(scale(1.f, 0.4f))
        .AppendInterval(0.5f)
        .Append(scale(1.05f, 0.3f))
        .AppendCallback([self] {
          if (self) self->TwinkleOnce();
        })
        .Append(scale(0.9f, 0.4f))
        .Append(scale(1.f, 0.4f))
        .AppendInterval(0.5f);
    _scaleSeq.SetLoops(-1).Play();
  } else if (_useTwinkleEffect && _twinkleEffectRect) {
    _twinkleSeq = Sequence::Create();
    _twinkleSeq.Append(UiTweens::AnchorPosX(*_twinkleEffectRect, SweepTarget(), 0.7f).SetEase(Ease::Linear))
        .AppendInterval(1.5f);
    _twinkleSeq.SetLoops(-1).Play();
  }
}

void RoundedButton::TwinkleOnce() {
  if (!_useTwinkleEffect || !_twinkleEffectRect) return;
  Ref<RectTransform> rect = _twinkleEffectRect;
  const Vec2 rest = _twinkleEffectDefaultPos;
  // This sweep runs apart from the pulse loop, so it returns the twinkle to rest itself for the
  // next cycle.
  Sequence sweep = Sequence::Create();
  sweep.Append(UiTweens::AnchorPosX(*rect, SweepTarget(), 0.7f).SetEase(Ease::Linear));
  sweep.OnComplete([rect, rest] {
    if (rect) rect->SetAnchoredPosition(rest);
  });
}

void RoundedButton::StopAnimation() {
  _scaleSeq.Rewind();
  _twinkleSeq.Rewind();
}

void RoundedButton::SetInteractable(bool interactable) {
  auto* group = GetSceneObject().GetComponent<CanvasGroup>();
  // Without a CanvasGroup the call changes nothing.
  if (!group) return;
  group->SetAlpha(interactable ? 1.f : DISABLED_ALPHA);
  group->SetInteractable(interactable);
  group->SetBlocksRaycasts(interactable);
}

}  // namespace ml
