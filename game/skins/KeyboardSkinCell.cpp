/*
 * Switches a shop cell between its locked, unlocked and selected looks by turning child views on
 * and off. The views themselves hold that state: the queries read their active flags, and no
 * separate flag has to be kept in step. Awake routes pointer events from the button's trigger to
 * the press tweens. Views missing from the content are skipped, so a partly filled cell still
 * works.
 */
#include "game/skins/KeyboardSkinCell.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/skins/SkinCellPress.h"

namespace ml {

void KeyboardSkinCell::Fields(FieldVisitor& f) {
  f("_button", _button);
  f("_skinImage", _skinImage);
  f("_selectedView", _selectedView);
  f("_lockedImage", _lockedImage);
  f("_picture", _picture);
}

void KeyboardSkinCell::Awake() {
  auto* trigger = _button ? _button->GetSceneObject().GetComponent<EventTrigger>() : nullptr;
  if (!trigger) return;
  // The listeners hold a Ref instead of a bare this, and check it on each event in case the cell
  // is gone by then.
  Ref<KeyboardSkinCell> self(this);
  trigger->onPointerDown.AddListener([self](const PointerEventData&) {
    if (self) self->OnPointerDown();
  });
  trigger->onPointerUp.AddListener([self](const PointerEventData&) {
    if (self) self->OnPointerUp();
  });
}

void KeyboardSkinCell::Unlock(const Sprite& skinImage, bool) {
  if (_skinImage) {
    _skinImage->SetSprite(skinImage);
    _skinImage->GetSceneObject().SetActive(true);
  }
  if (_lockedImage) _lockedImage->SetActive(false);
  // White takes LOCKED_TINT off again, so the picture shows in its own colours.
  if (_picture) _picture->SetColor(Color::White());
  if (_button) _button->SetInteractable(true);
}

void KeyboardSkinCell::Lock() {
  if (_skinImage) _skinImage->GetSceneObject().SetActive(false);
  if (_lockedImage) _lockedImage->SetActive(true);
  // What is to be won shows as an outline.
  if (_picture) _picture->SetColor(LOCKED_TINT);
  if (_button) _button->SetInteractable(false);
}

void KeyboardSkinCell::SetSelected(bool selected) {
  if (_selectedView) _selectedView->SetActive(selected);
}

void KeyboardSkinCell::SetPicture(std::shared_ptr<RenderTexture> picture) {
  if (!_picture) return;
  // The null test has to come before the next line, which moves the pointer away.
  _picture->GetSceneObject().SetActive(picture != nullptr);
  _picture->SetRenderTexture(std::move(picture));
}

// A cell without the view counts as not selected; IsLocked treats a missing lock the same way.
bool KeyboardSkinCell::IsSelected() const { return _selectedView && _selectedView->ActiveSelf(); }
bool KeyboardSkinCell::IsLocked() const { return _lockedImage && _lockedImage->ActiveSelf(); }

void KeyboardSkinCell::StopRipple() { SkinCellPress::Stop(_pointerDownTween, _pointerUpTween); }

void KeyboardSkinCell::OnPointerDown() {
  if (_button) SkinCellPress::Down(_button->GetTransform(), _pointerDownTween, _pointerUpTween);
}

void KeyboardSkinCell::OnPointerUp() {
  if (_button) SkinCellPress::Up(_button->GetTransform(), _pointerDownTween, _pointerUpTween);
}

}  // namespace ml
