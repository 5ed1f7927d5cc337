/*
 * Fades a canvas group in and out and pulses its label meanwhile. Show starts both tweens; Hide
 * stops the pulse only when its own fade has ended.
 */
#include "game/core/flow/LoadingWindow.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace ml {

void LoadingWindow::Fields(FieldVisitor& f) {
  f("_canvasGroup", _canvasGroup);
  f("_loadingText", _loadingText);
}

// The start value comes from the getter, so a fade sets out from the group's present alpha rather
// than from a fixed 0 or 1.
Tween LoadingWindow::Fade(float to, float duration) {
  Ref<CanvasGroup> g = _canvasGroup;
  return Tweens::To<float>([g] { return g ? g->Alpha() : 0.f; },
                           [g](float a) {
                             if (g) g->SetAlpha(a);
                           },
                           to, duration)
      .SetEase(Ease::Linear)
      .SetTarget(*this);
}

void LoadingWindow::Show(float fadeDuration, std::function<void()> completeCallback) {
  if (_canvasGroup) _canvasGroup->SetBlocksRaycasts(true);
  if (Label* text = _loadingText.Get()) {
    // Ends a pulse left from an earlier Show, so two do not drive the same alpha.
    Tweens::KillTweensOf(*text);
    Ref<Label> t(text);
    Tweens::To<float>([t] { return t ? t->Alpha() : 0.f; },
                      [t](float a) {
                        if (t) t->SetAlpha(a);
                      },
                      0.5f, 0.4f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(*text);
  }
  Fade(1.f, fadeDuration).OnComplete([done = std::move(completeCallback)] {
    if (done) done();
  });
}

void LoadingWindow::Hide(float fadeDuration, std::function<void()> completeCallback) {
  Ref<LoadingWindow> self(this);
  Fade(0.f, fadeDuration).OnComplete([self, done = std::move(completeCallback)] {
    // If the window is gone by now, the completion callback is dropped too.
    if (!self) return;
    if (self->_canvasGroup) self->_canvasGroup->SetBlocksRaycasts(false);
    if (Label* text = self->_loadingText.Get()) {
      Tweens::KillTweensOf(*text);
      // The pulse can stop anywhere between 1 and 0.5; full alpha gives the next one the same
      // starting point.
      text->SetAlpha(1.f);
    }
    self->SetProgress(0);
    if (done) done();
  });
}

}  // namespace ml
