/*
 * Stages the entrance of a failure window and its one way out, a reload of the main scene. Start
 * puts the pieces in their hidden poses, and WindowWillAppear starts the Entrance routine that
 * animates them into place. Start has to come first, because the header's slide is worked out from
 * the position set there.
 */
#include "game/ui/windows/TemplateFailedWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameSetting.h"
#include "game/core/flow/GameManager.h"
#include "game/ui/widgets/ButtonBinding.h"
#include "game/ui/widgets/UiTweens.h"
#include "game/ui/windows/WindowSlides.h"

namespace ml {

void TemplateFailedWindow::Fields(FieldVisitor& f) {
  f("_headerImageRect", _headerImageRect);
  f("_titleImage", _titleImage);
  f("_retryButtonCanvasGroup", _retryButtonCanvasGroup);
  f("_retryButton", _retryButton);
}

void TemplateFailedWindow::Awake() { BindClick(_retryButton.Get(), *this, &TemplateFailedWindow::OnClickRetryButton); }

void TemplateFailedWindow::Start() {
  if (_headerImageRect) WindowSlides::PlaceAboveView(*_headerImageRect);
  if (_titleImage) {
    _titleImage->SetColor(Color(0, 0, 0, 0));
    _titleImage->GetTransform().SetLocalScale(Vec3::One() * 2.f);
  }
  if (_retryButtonCanvasGroup) _retryButtonCanvasGroup->SetAlpha(0);
}

void TemplateFailedWindow::WindowWillAppear() { StartRoutine(Entrance()); }

Routine TemplateFailedWindow::Entrance() {
  const auto general = GameSetting::General();
  // The share of the placed height at which the header comes to rest; missing settings count as
  // not creative.
  const float keep = general && general->IsCreative() ? 0.45f : 0.3f;
  if (_headerImageRect) WindowSlides::SlideHeaderIn(*_headerImageRect, keep);
  // The header's slide takes 0.4 s, so the title starts while the last 0.1 s of it is still
  // running.
  co_await WaitSeconds{0.3f};
  if (_titleImage) {
    TransformTweens::Scale(_titleImage->GetTransform(), 1.f, 0.8f).SetEase(Ease::OutBounce);
    // The colour is complete after 0.6 s, while the bounce goes on until 0.8 s.
    UiTweens::ColorTo(*_titleImage, Color::White(), 0.6f).SetEase(Ease::Linear);
  }
  if (_retryButtonCanvasGroup) UiTweens::Fade(*_retryButtonCanvasGroup, 1.f, 0.6f).SetEase(Ease::Linear);
}

void TemplateFailedWindow::OnClickRetryButton() {
  // Input goes off for the whole window before the reload, so a second press cannot ask for
  // another one.
  if (auto* group = GetSceneObject().GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(false);
  GameManager::ReloadMainScene();
}

}  // namespace ml
