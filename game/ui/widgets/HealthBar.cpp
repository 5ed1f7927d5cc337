/*
 * Draws a character's health as a filled bar with a number, and spawns a damage text on request.
 * Awake fills both bar images and finds the camera, SetBarValue animates later changes, and
 * LateUpdate keeps the bar turned to the screen. The event subscription opened in Awake is closed
 * in OnDestroy.
 */
#include "game/ui/widgets/HealthBar.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/ui/widgets/DamageValueText.h"
#include "game/ui/widgets/UiTweens.h"

namespace ml {

void HealthBar::Fields(FieldVisitor& f) {
  f("_barFillImage", _barFillImage);
  f("_barFillShadowImage", _barFillShadowImage);
  f("_valueText", _valueText);
  f("_damageValueTextPrefab", _damageValueTextPrefab);
  f("_goodStateColor", _goodStateColor);
  f("_goodStateShadowColor", _goodStateShadowColor);
  f("_averageStateColor", _averageStateColor);
  f("_averageStateShadowColor", _averageStateShadowColor);
  f("_fairStateColor", _fairStateColor);
  f("_fairStateShadowColor", _fairStateShadowColor);
}

void HealthBar::Awake() {
  InGameEvents::Subscribe(this);
  if (_barFillImage) _barFillImage->SetFillAmount(1.f);
  if (_barFillShadowImage) _barFillShadowImage->SetFillAmount(1.f);
  if (Camera* cam = Camera::Main()) _mainCamTransform = &cam->GetTransform();
}

void HealthBar::OnDestroy() { InGameEvents::Dispose(this); }

void HealthBar::LateUpdate() {
  // Copying the camera's rotation, instead of aiming at its position, keeps the bar parallel to
  // the screen wherever the character stands.
  if (_mainCamTransform) GetTransform().SetRotation(_mainCamTransform->Rotation());
}

void HealthBar::SetBarValue(float ratioValue, int remHealthValue, std::optional<int> damageValue) {
  if (_valueText) _valueText->SetText(std::to_string(remHealthValue));
  if (damageValue) {
    // The number becomes a child of the bar. A template without the text component is logged, and
    // the bar still updates.
    SceneObject* o = Instantiate(_damageValueTextPrefab, &GetTransform());
    if (auto* text = o ? o->GetComponent<DamageValueText>() : nullptr) {
      text->SetValue(*damageValue);
    } else {
      Logger::Error("HealthBar: template '" + _damageValueTextPrefab.Name() + "' carries no DamageValueText");
    }
  }
  // The old fill is dropped first so that two tweens do not set one image; the new one starts from
  // the amount reached.
  _barFillSeq.Kill();
  _barFillSeq = Sequence::Create();
  if (_barFillImage) _barFillSeq.Join(UiTweens::FillAmount(*_barFillImage, ratioValue, 0.33f).SetEase(Ease::OutQuart));
  if (_barFillShadowImage)
    _barFillSeq.Join(UiTweens::FillAmount(*_barFillShadowImage, ratioValue, 0.33f).SetEase(Ease::OutQuart));
}

}  // namespace ml
