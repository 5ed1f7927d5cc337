#include "game/skins/SkinRewardWindow.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/skins/SkinPreview.h"
#include "game/ui/widgets/ButtonBinding.h"

namespace ml {

void SkinRewardWindow::Fields(FieldVisitor& f) {
  f("_skinDisplayRawImage", _skinDisplayRawImage);
  f("_confettiEffects", _confettiEffects);
  f("_useButton", _useButton);
  f("_notUseButton", _notUseButton);
  f("_popupBase", _popupBase);
  f("_windowCanvasGroup", _windowCanvasGroup);
}

void SkinRewardWindow::Awake() {
  skinDisplay_ = SkinPreview::Find();
  // A screen-space canvas draws no particles over its pictures: the confetti
  // rains in the preview, which films it with the skin.
  if (const SkinPreview* preview = skinDisplay_.Get())
    for (const Ref<ParticleSystem>& confetti : preview->Confetti()) _confettiEffects.push_back(confetti);
  BindClick(_useButton.Get(), *this, &SkinRewardWindow::OnClickUseButton);
  BindClick(_notUseButton.Get(), *this, &SkinRewardWindow::OnClickNotUseButton);
}

int32_t SkinRewardWindow::RewardedSkin() {
  SaveDataManager* manager = SaveDataManager::Instance();
  const auto skins = GameSetting::Skin();
  if (!manager || !skins || manager->Data().UnlockedKeyboardSkins.empty()) return -1;
  const int32_t last = manager->Data().UnlockedKeyboardSkins.back();
  return last >= 0 && static_cast<size_t>(last) < skins->KeyboardSkins().size() ? last : -1;
}

void SkinRewardWindow::WindowWillAppear() {
  // The preview is this window's picture: it is put in place and filmed
  // while the window shows.
  if (SkinPreview* preview = skinDisplay_.Get()) {
    if (_skinDisplayRawImage) _skinDisplayRawImage->SetRenderTexture(preview->RenderTexture());
    preview->ShowSkin(RewardedSkin());
    preview->SetRender(true);
  }
  if (RectTransform* popup = _popupBase.Get()) {
    Transform& t = popup->GetTransform();
    t.SetLocalScale(Vec3::One() * POP_FROM_SCALE);
    TransformTweens::Scale(t, 1.f, POP_SECONDS).SetEase(Ease::OutBack);
  }
}

void SkinRewardWindow::WindowDidAppear() {
  Haptics::Haptic(HapticType::Success);
  for (const Ref<ParticleSystem>& confetti : _confettiEffects)
    if (confetti) confetti->Play();
}

void SkinRewardWindow::WindowDidDisappear() {
  if (SkinPreview* preview = skinDisplay_.Get()) preview->SetRender(false);
}

void SkinRewardWindow::Leave() {
  // One press only. The window still catches touches, so that none reaches
  // the result window's button below it before the next level loads.
  if (_windowCanvasGroup) _windowCanvasGroup->SetInteractable(false);
  ShowInterstitial();
}

void SkinRewardWindow::OnClickUseButton() {
  const int32_t skin = RewardedSkin();
  SaveDataManager* manager = SaveDataManager::Instance();
  if (skin >= 0 && manager) {
    manager->Data().CurrentKeyboardSkinIndex = skin;
    InGameEvents::Trigger(GameEventType::SkinChanged);
  }
  Leave();
}

void SkinRewardWindow::OnClickNotUseButton() { Leave(); }

void SkinRewardWindow::ShowInterstitial() { GameManager::ReloadMainScene(); }

}  // namespace ml
