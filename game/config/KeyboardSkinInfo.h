#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/Sprite.h"
#include "game/config/KeyboardSkin.h"

namespace ml {

// One keyboard skin: its shop image, materials and key text colours.
class KeyboardSkinInfo {
 public:
  KeyboardSkin SkinType() const { return _skinType; }
  const Sprite& ShopUnlockedImage() const { return _shopUnlockedImage; }
  const std::shared_ptr<Material>& MainKeyCapMat() const { return _mainKeyCapMat; }
  const std::shared_ptr<Material>& SubKeyCapMat() const { return _subKeyCapMat; }
  const std::shared_ptr<Material>& BodyMat() const { return _bodyMat; }
  Color MainTextColor() const { return _mainTextColor; }
  Color SubTextColor() const { return _subTextColor; }

  void Fields(FieldVisitor& f);

 private:
  KeyboardSkin _skinType = KeyboardSkin::Default;
  Sprite _shopUnlockedImage;
  std::shared_ptr<Material> _mainKeyCapMat;
  std::shared_ptr<Material> _subKeyCapMat;
  std::shared_ptr<Material> _bodyMat;
  Color _mainTextColor = Color::White();
  Color _subTextColor = Color::White();
};

}  // namespace ml
