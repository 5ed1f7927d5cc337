/*
 * Prepares the slide-in of the header and title and turns a retry tap into a reload of the main
 * scene. Start sets the positions the motion begins from, and WindowWillAppear plays it. The
 * window joins InGameEvents in Awake and leaves in OnDestroy, yet reacts to no event itself.
 */
#include "game/ui/windows/FailedWindow.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/ui/widgets/ButtonBinding.h"
#include "game/ui/windows/WindowSlides.h"

namespace ml {

void FailedWindow::Fields(FieldVisitor& f) {
  f("_headerAreaRect", _headerAreaRect);
  f("_titleTextRect", _titleTextRect);
  f("_retryButton", _retryButton);
}

void FailedWindow::Awake() {
  InGameEvents::Subscribe(this);
  BindClick(_retryButton.Get(), *this, &FailedWindow::OnClickRetryButton);
}

void FailedWindow::OnDestroy() { InGameEvents::Dispose(this); }

void FailedWindow::Start() {
  // Each placement here has its counterpart in WindowWillAppear, so the two methods must be
  // changed together.
  if (_headerAreaRect) WindowSlides::PlaceAboveView(*_headerAreaRect);
  if (_titleTextRect) WindowSlides::RaiseByHeight(*_titleTextRect);
}

void FailedWindow::WindowWillAppear() {
  if (_headerAreaRect) WindowSlides::SlideHeaderIn(*_headerAreaRect, 0.3f);
  if (_titleTextRect) WindowSlides::DropByHeight(*_titleTextRect);
}

void FailedWindow::OnClickRetryButton() {
  // The reload takes a moment; a second tap must not queue another.
  if (auto* group = GetSceneObject().GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(false);
  GameManager::ReloadMainScene();
}

}  // namespace ml
