#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/ui/windows/IWindowLifecycle.h"

namespace ml {

class CanvasGroup;
class Image;
class Label;
class ParticleSystem;
class RectTransform;
class RoundedButton;

// A simpler result window: header slides in, the title pops with confetti,
// the next-level button fades in and pulses. Counts the coins picked up.
class TemplateResultWindow : public Behaviour, public IWindowLifecycle, public IEventSubscribable<GameEventType> {
 public:
  // Credits the coins picked up in this level to the saved balance.
  void LevelClear();
  void OnLevelLoaded() {}
  void OnClickNextLevelButton();
  int TotalRewardCoin() const { return _totalRewardCoin; }

  void WindowWillAppear() override;
  void WindowDidAppear() override {}
  void WindowWillDisappear() override {}
  void WindowDidDisappear() override {}
  void OnTriggerEvent(GameEventType eventType) override;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine AppearAnimation();

  Ref<RectTransform> _headerImageRect;
  Ref<Label> _clearLevelText;
  Ref<Image> _titleImage;
  Ref<RoundedButton> _nextLevelButton;
  Ref<CanvasGroup> _titleImageCanvasGroup;
  Ref<CanvasGroup> _nextLevelButtonCanvasGroup;
  std::vector<Ref<ParticleSystem>> _confettiEffects;
  int _totalRewardCoin = 0;
};

}  // namespace ml
