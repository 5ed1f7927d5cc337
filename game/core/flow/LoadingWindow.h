#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/SceneSingleton.h"

namespace ml {

class CanvasGroup;
class Label;

// The full-screen cover with a pulsing loading text that hides every scene
// change. It lives for the whole run, from the launch scene on.
class LoadingWindow : public SceneSingleton<LoadingWindow> {
 public:
  // Covers the screen: touches stop at once, the cover fades in.
  void Show(float fadeDuration, std::function<void()> completeCallback = {});
  // Uncovers the screen; touches pass again when the fade has finished.
  void Hide(float fadeDuration, std::function<void()> completeCallback = {});
  // Loading has no measurable progress here.
  void SetProgress(float) {}

  CanvasGroup* Group() const { return _canvasGroup.Get(); }
  Label* LoadingText() const { return _loadingText.Get(); }

  void Fields(FieldVisitor& f) override;

 private:
  Tween Fade(float to, float duration);

  Ref<CanvasGroup> _canvasGroup;
  Ref<Label> _loadingText;
};

}  // namespace ml
