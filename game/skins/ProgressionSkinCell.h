#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Sprite.h"
#include "engine/tween/Tween.h"

namespace ml {

class Button;
class Image;
class Label;

// A skin cell for skins that unlock at a level: locked, it names the level.
class ProgressionSkinCell : public Behaviour {
 public:
  Button* GetButton() const { return _button.Get(); }
  int32_t PageIndex = 0;
  int32_t SkinIndex = 0;

  void Unlock(const Sprite& skinImage);
  void Lock(int32_t unlockLevel);
  void SetSelected(bool selected);
  void StopRipple();
  void OnPointerDown();
  void OnPointerUp();

  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  Ref<Button> _button;
  Ref<Image> _skinIcon;
  Ref<SceneObject> _selectedView;
  Ref<SceneObject> _lockedView;
  Ref<Label> _unlockLevelText;
  Tween _pointerDownTween;
  Tween _pointerUpTween;
};

}  // namespace ml
