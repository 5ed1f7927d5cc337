/*
 * Shows a level-bound skin cell as either an icon that can be pressed or a lock with the level it
 * opens at. Unlock and Lock set opposite states of the same views, so either may follow the other.
 * Awake connects the button's trigger to the press tweens, which the cell owns and SkinCellPress
 * starts and stops. A cell without a button or trigger gets no press feel but can still be locked
 * and selected.
 */
#include "game/skins/ProgressionSkinCell.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Localization.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/skins/SkinCellPress.h"

namespace ml {

void ProgressionSkinCell::Fields(FieldVisitor& f) {
  f("_button", _button);
  f("_skinIcon", _skinIcon);
  f("_selectedView", _selectedView);
  f("_lockedView", _lockedView);
  f("_unlockLevelText", _unlockLevelText);
}

void ProgressionSkinCell::Awake() {
  auto* trigger = _button ? _button->GetSceneObject().GetComponent<EventTrigger>() : nullptr;
  if (!trigger) return;
  // Checked on each event, so a trigger that outlives the cell calls nothing on it.
  Ref<ProgressionSkinCell> self(this);
  trigger->onPointerDown.AddListener([self](const PointerEventData&) {
    if (self) self->OnPointerDown();
  });
  trigger->onPointerUp.AddListener([self](const PointerEventData&) {
    if (self) self->OnPointerUp();
  });
}

void ProgressionSkinCell::Unlock(const Sprite& skinImage) {
  if (_skinIcon) {
    _skinIcon->SetSprite(skinImage);
    _skinIcon->GetSceneObject().SetActive(true);
  }
  if (_lockedView) _lockedView->SetActive(false);
  if (_button) _button->SetInteractable(true);
}

void ProgressionSkinCell::Lock(int32_t unlockLevel) {
  if (_skinIcon) _skinIcon->GetSceneObject().SetActive(false);
  // The translated word, a space and the number: level 12 reads "Level 12" where the term
  // translates to "Level".
  if (_unlockLevelText)
    _unlockLevelText->SetText(Localization::Current().GetTermTranslation("Generic/Level") + " " +
                              std::to_string(unlockLevel));
  if (_lockedView) _lockedView->SetActive(true);
  // Keeps the button from taking clicks until Unlock turns it on again.
  if (_button) _button->SetInteractable(false);
}

void ProgressionSkinCell::SetSelected(bool selected) {
  if (_selectedView) _selectedView->SetActive(selected);
}

void ProgressionSkinCell::StopRipple() { SkinCellPress::Stop(_pointerDownTween, _pointerUpTween); }

void ProgressionSkinCell::OnPointerDown() {
  if (_button) SkinCellPress::Down(_button->GetTransform(), _pointerDownTween, _pointerUpTween);
}

void ProgressionSkinCell::OnPointerUp() {
  if (_button) SkinCellPress::Up(_button->GetTransform(), _pointerDownTween, _pointerUpTween);
}

}  // namespace ml
