/*
 * Loads the production or creative skin catalogue and looks up its entries by type.
 */
#include "game/config/SkinSetting.h"

#include "engine/assets/Resources.h"

namespace ml {

std::shared_ptr<const SkinSetting> SkinSetting::Load() { return Resources::Load<SkinSetting>(RESOURCE_NAME); }

std::shared_ptr<const SkinSetting> SkinSetting::LoadCreative() {
  return Resources::Load<SkinSetting>(CREATIVE_RESOURCE_NAME);
}

// Searches in catalogue order. The pointer refers into this object's vector, so it is valid only
// while the setting is held.
const KeyboardSkinInfo* SkinSetting::GetKeyboardSkinInfo(KeyboardSkin skinType) const {
  for (const KeyboardSkinInfo& info : _keyboardSkins) {
    if (info.SkinType() == skinType) return &info;
  }
  return nullptr;
}

// Same lifetime rule as above; callers must handle null for a type with no entry.
const ExtraKeyCapInfo* SkinSetting::GetExtraKeyCapSkinInfo(ExtraKeyCap skinType) const {
  for (const ExtraKeyCapInfo& info : _extraKeyCapSkins) {
    if (info.SkinType() == skinType) return &info;
  }
  return nullptr;
}

void SkinSetting::Fields(FieldVisitor& f) {
  f("_giftProgressValue", _giftProgressValue);
  f.Group("Char Skins");
  f("_charUnlockCost", _charUnlockCost);
  f("_keyboardSkins", _keyboardSkins);
  f("_extraKeyCapSkins", _extraKeyCapSkins);
}

}  // namespace ml
