#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/windows/IWindowLifecycle.h"

namespace ml {

class Button;
class CanvasGroup;
class Image;
class RectTransform;

// An alternative failure window: the title bounces in from double size
// while it turns from transparent to white, and the retry button fades in.
class TemplateFailedWindow : public Behaviour, public IWindowLifecycle {
 public:
  void OnClickRetryButton();

  void WindowWillAppear() override;
  void WindowDidAppear() override {}
  void WindowWillDisappear() override {}
  void WindowDidDisappear() override {}

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

 private:
  Routine Entrance();

  Ref<RectTransform> _headerImageRect;
  Ref<Image> _titleImage;
  Ref<CanvasGroup> _retryButtonCanvasGroup;
  Ref<Button> _retryButton;
};

}  // namespace ml
