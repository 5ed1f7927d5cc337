#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/windows/IWindowLifecycle.h"

namespace ml {

class Button;
class CanvasGroup;
class ParticleSystem;
class RawImage;
class RectTransform;
class SkinPreview;

// Celebrates a skin won through the gift: the new skin turning in the
// preview, confetti, "Use" (wear it from the next level on) and "No thanks".
// Either button goes on to the next level.
class SkinRewardWindow final : public Behaviour, public IWindowLifecycle {
 public:
  static constexpr float POP_FROM_SCALE = 0.6f;
  static constexpr float POP_SECONDS = 0.35f;

  void WindowWillAppear() override;
  void WindowDidAppear() override;
  void WindowWillDisappear() override {}
  void WindowDidDisappear() override;

  void OnClickUseButton();
  void OnClickNotUseButton();
  // Goes on to the next level; no advert is shown.
  void ShowInterstitial();
  // The skin this window offers: the one unlocked last, or -1.
  static int32_t RewardedSkin();
  Button* UseButton() const { return _useButton.Get(); }
  Button* NotUseButton() const { return _notUseButton.Get(); }

  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  void Leave();

  Ref<RawImage> _skinDisplayRawImage;
  std::vector<Ref<ParticleSystem>> _confettiEffects;
  Ref<Button> _useButton;
  Ref<Button> _notUseButton;
  Ref<RectTransform> _popupBase;
  Ref<CanvasGroup> _windowCanvasGroup;
  Ref<SkinPreview> skinDisplay_;
};

}  // namespace ml
