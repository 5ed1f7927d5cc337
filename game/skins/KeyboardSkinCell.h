#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Sprite.h"
#include "engine/tween/Tween.h"

namespace ml {

class Button;
class Image;
class RawImage;
class RenderTexture;

// One skin on a shop page: its emblem and picture when unlocked, a lock and
// the picture's dark outline when not, a frame when selected; only an
// unlocked cell can be pressed.
class KeyboardSkinCell : public Behaviour {
 public:
  static constexpr Color LOCKED_TINT{0.12f, 0.10f, 0.22f, 0.55f};

  Button* GetButton() const { return _button.Get(); }
  int32_t PageIndex = 0;
  int32_t SkinIndex = 0;

  void Unlock(const Sprite& skinImage, bool needEffect);
  void Lock();
  void SetSelected(bool selected);
  void StopRipple();
  void OnPointerDown();
  void OnPointerUp();
  // The runner wearing this cell's skin (none keeps the emblem alone).
  void SetPicture(std::shared_ptr<RenderTexture> picture);

  bool IsSelected() const;
  bool IsLocked() const;
  const Tween& PointerDownTween() const { return _pointerDownTween; }
  const Tween& PointerUpTween() const { return _pointerUpTween; }

  void Fields(FieldVisitor& f) override;
  void Awake() override;

 private:
  Ref<Button> _button;
  Ref<Image> _skinImage;
  Ref<SceneObject> _selectedView;
  Ref<SceneObject> _lockedImage;
  Ref<RawImage> _picture;
  Tween _pointerDownTween;
  Tween _pointerUpTween;
};

}  // namespace ml
