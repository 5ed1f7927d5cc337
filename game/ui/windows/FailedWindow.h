#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/ui/windows/IWindowLifecycle.h"

namespace ml {

class Button;
class RectTransform;

// Shown after the character died: header and title slide in, and the retry
// button plays the same level again.
class FailedWindow final : public Behaviour,
                           public IWindowLifecycle,
                           public IEventSubscribable<GameEventType>,
                           public IEventSubscribable<AdsEventType> {
 public:
  void OnClickRetryButton();

  void WindowWillAppear() override;
  void WindowDidAppear() override {}
  void WindowWillDisappear() override {}
  void WindowDidDisappear() override {}
  void OnTriggerEvent(GameEventType) override {}
  void OnTriggerEvent(AdsEventType) override {}

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<RectTransform> _headerAreaRect;
  Ref<RectTransform> _titleTextRect;
  Ref<Button> _retryButton;
};

}  // namespace ml
