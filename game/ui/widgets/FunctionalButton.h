/*
 * Holds the settings, scene references and animation handles of a button with idle, pressed,
 * disabled and loading states. Content fills the settings and references through Fields, Awake
 * records the resting look, and the public calls then build tweens from both. The tween handles
 * are kept as members so that a running animation can be rewound or killed by a later call.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/reflect/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace ml {

class Button;
class CanvasGroup;
class Image;
class RectTransform;

// A button that breathes, sweeps a shine across its face, shrinks while
// pressed and bounces back on release, and has a disabled look and a
// loading state with a spinning icon.
class FunctionalButton : public Behaviour {
 public:
  static constexpr float DISABLED_ALPHA = 0.7f;
  // A factor on the recorded scale: a button resting at 1.5 shrinks to 1.5 * 0.88 = 1.32.
  static constexpr float PRESSED_SCALE = 0.88f;

  void StartAnimation();
  void StopAnimation();
  void OnPointerDown();
  void OnPointerUp();
  void SetButtonEnabled(bool isEnabled);
  void SetLoadingState(bool isLoading);

  bool IsLoading() const { return _isLoading; }
  Button* GetButton() const { return _button.Get(); }
  Vec3 DefaultScale() const { return _defaultScale; }
  bool IsPulsing() const { return _scaleAnimSeq.IsPlaying(); }
  bool IsShining() const { return _shineAnimSeq.IsPlaying(); }
  bool IsSpinning() const { return _loadingImageRotTween.IsPlaying(); }

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RewindSequences();
  void StartShine();
  void StartPulse();
  Transform& ButtonTransform() const;

  bool _enableScaleAnimation = true;
  float _scaleAnimInterval = 0.5f;
  bool _enablePressAnimation = true;
  bool _enableShine = false;
  float _shineInterval = 1.5f;
  float _shineAnimDuration = 0.6f;
  Ref<Button> _button;
  Ref<Image> _buttonImage;
  Ref<RectTransform> _buttonRectTransform;
  Ref<CanvasGroup> _buttonCanvasGroup;
  Ref<RectTransform> _shineRectTransform;
  Ref<Image> _leftImage;
  Ref<Image> _rightImage;
  Sprite _loadingSprite;
  Sprite _disableButtonSprite;
  bool _isLoading = false;
  // Overwritten in Awake; the value of one applies until then.
  Vec3 _defaultScale = Vec3::One();
  Sprite _defaultLeftSprite;
  Sprite _defaultButtonSprite;
  Tween _loadingImageRotTween;
  Sequence _scaleAnimSeq;
  Sequence _shineAnimSeq;
  Tween pressTween_;
  // Ids of the pointer listeners, needed again in OnDestroy to remove them.
  uint32_t downListener_ = 0;
  uint32_t upListener_ = 0;
};

}  // namespace ml
