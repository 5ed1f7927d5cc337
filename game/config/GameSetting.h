#pragma once
#include <memory>

#include "game/config/BiomeSetting.h"
#include "game/config/CharacterSetting.h"
#include "game/config/CountrySetting.h"
#include "game/config/GeneralSetting.h"
#include "game/config/IncrementalsSetting.h"
#include "game/config/LevelSetting.h"
#include "game/config/SkinSetting.h"

namespace ml {

// The configuration registry, filled once before the first scene. The
// general setting's creative switch picks the production or creative level,
// character, skin and incrementals setting at every access.
class GameSetting {
 public:
  // Loads every asset, in table order. Returns false after logging one error
  // per asset that is missing or malformed; start-up must stop then.
  static bool LoadSettings();
  static bool IsLoaded() { return loaded_; }
  // Empties the registry so that tests and tools can load other content.
  static void Unload();

  // The stored general setting, or (before LoadSettings) one loaded on the
  // spot and not kept.
  static std::shared_ptr<const GeneralSetting> General();
  static std::shared_ptr<const LevelSetting> Level();
  static std::shared_ptr<const CharacterSetting> Character();
  static std::shared_ptr<const SkinSetting> Skin();
  static std::shared_ptr<const IncrementalsSetting> Incrementals();
  static std::shared_ptr<const BiomeSetting> Biome() { return BiomeProd; }
  static std::shared_ptr<const CountrySetting> Country() { return CountryProd; }

 private:
  static bool IsCreative();

  static inline std::shared_ptr<const GeneralSetting> GeneralProd;
  static inline std::shared_ptr<const LevelSetting> LevelProd;
  static inline std::shared_ptr<const LevelSetting> LevelCreative;
  static inline std::shared_ptr<const BiomeSetting> BiomeProd;
  static inline std::shared_ptr<const CharacterSetting> CharacterProd;
  static inline std::shared_ptr<const CharacterSetting> CharacterCreative;
  static inline std::shared_ptr<const CountrySetting> CountryProd;
  static inline std::shared_ptr<const SkinSetting> SkinProd;
  static inline std::shared_ptr<const SkinSetting> SkinCreative;
  static inline std::shared_ptr<const IncrementalsSetting> IncrementalsProd;
  static inline std::shared_ptr<const IncrementalsSetting> IncrementalsCreative;
  static inline bool loaded_ = false;
};

}  // namespace ml
