#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "game/config/ExtraKeyCapInfo.h"
#include "game/config/KeyboardSkinInfo.h"

namespace ml {

// The skin catalogue. An entry's position in KeyboardSkins is its skin
// index, as the save record stores it.
class SkinSetting {
 public:
  static constexpr std::string_view RESOURCE_NAME = "SkinSetting";
  static constexpr std::string_view CREATIVE_RESOURCE_NAME = "SkinSettingCreative";

  static std::shared_ptr<const SkinSetting> Load();
  static std::shared_ptr<const SkinSetting> LoadCreative();

  int32_t GiftProgressValue() const { return _giftProgressValue; }
  int32_t CharUnlockCost() const { return _charUnlockCost; }
  const std::vector<KeyboardSkinInfo>& KeyboardSkins() const { return _keyboardSkins; }
  const std::vector<ExtraKeyCapInfo>& ExtraKeyCapSkins() const { return _extraKeyCapSkins; }

  // The first entry of that type, or null.
  const KeyboardSkinInfo* GetKeyboardSkinInfo(KeyboardSkin skinType) const;
  const ExtraKeyCapInfo* GetExtraKeyCapSkinInfo(ExtraKeyCap skinType) const;

  void Fields(FieldVisitor& f);

 private:
  int32_t _giftProgressValue = 10;
  int32_t _charUnlockCost = 500;
  std::vector<KeyboardSkinInfo> _keyboardSkins;
  std::vector<ExtraKeyCapInfo> _extraKeyCapSkins;
};

}  // namespace ml
