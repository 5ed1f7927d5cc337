/*
 * Describes one catalogue entry as plain data behind const getters. SkinSetting holds the entries
 * by value and finds one by its SkinType(), while the save record refers to an entry by position,
 * so the two numbers must not be mixed up.
 */
#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/Sprite.h"
#include "game/config/KeyboardSkin.h"
#include "game/config/SkinLook.h"

namespace ml {

// One keyboard skin: its shop emblem, materials and key text colours, and
// the look it gives the runner.
class KeyboardSkinInfo {
 public:
  KeyboardSkin SkinType() const { return _skinType; }
  const Sprite& ShopUnlockedImage() const { return _shopUnlockedImage; }
  // Copy the pointer, not the reference, to keep the material beyond this entry's life.
  const std::shared_ptr<Material>& MainKeyCapMat() const { return _mainKeyCapMat; }
  const std::shared_ptr<Material>& SubKeyCapMat() const { return _subKeyCapMat; }
  const std::shared_ptr<Material>& BodyMat() const { return _bodyMat; }
  Color MainTextColor() const { return _mainTextColor; }
  Color SubTextColor() const { return _subTextColor; }
  const SkinLook& Look() const { return _look; }

  void Fields(FieldVisitor& f);

 private:
  // An entry with no type set matches a search for Default.
  KeyboardSkin _skinType = KeyboardSkin::Default;
  Sprite _shopUnlockedImage;
  std::shared_ptr<Material> _mainKeyCapMat;
  std::shared_ptr<Material> _subKeyCapMat;
  std::shared_ptr<Material> _bodyMat;
  Color _mainTextColor = Color::White();
  Color _subTextColor = Color::White();
  SkinLook _look;
};

}  // namespace ml
