/*
 * Fills the registry's static slots through each setting's own loader and chooses between
 * production and creative slots at access time. The choice comes from General(), so flipping its
 * switch needs no second load. Until LoadSettings has run, the level, character, skin and
 * incrementals accessors return null, while General() loads on demand.
 */
#include "game/config/GameSetting.h"

namespace ml {
namespace {

// Stores the asset and tells whether it was there.
template <class T>
bool Take(std::shared_ptr<const T>& field, std::shared_ptr<const T> loaded) {
  // A failed load overwrites the slot with null, so a repeated run leaves no old asset in place.
  field = std::move(loaded);
  return field != nullptr;
}

}  // namespace

bool GameSetting::LoadSettings() {
  // Every asset is attempted, so that one run names all the missing ones.
  bool ok = Take(GeneralProd, GeneralSetting::Load());
  // &= still evaluates its right side when ok is false; && would skip the remaining loads.
  ok &= Take(LevelProd, LevelSetting::Load());
  ok &= Take(LevelCreative, LevelSetting::LoadCreative());
  ok &= Take(BiomeProd, BiomeSetting::Load());
  ok &= Take(CharacterProd, CharacterSetting::Load());
  ok &= Take(CharacterCreative, CharacterSetting::LoadCreative());
  ok &= Take(CountryProd, CountrySetting::Load());
  ok &= Take(SkinProd, SkinSetting::Load());
  ok &= Take(SkinCreative, SkinSetting::LoadCreative());
  ok &= Take(IncrementalsProd, IncrementalsSetting::Load());
  ok &= Take(IncrementalsCreative, IncrementalsSetting::LoadCreative());
  // Set even after a failure: IsLoaded() tells that loading ran, the return value whether it
  // succeeded.
  loaded_ = true;
  return ok;
}

void GameSetting::Unload() {
  GeneralProd.reset();
  LevelProd.reset();
  LevelCreative.reset();
  BiomeProd.reset();
  CharacterProd.reset();
  CharacterCreative.reset();
  CountryProd.reset();
  SkinProd.reset();
  SkinCreative.reset();
  IncrementalsProd.reset();
  IncrementalsCreative.reset();
  loaded_ = false;
}

std::shared_ptr<const GeneralSetting> GameSetting::General() {
  // While the slot is empty, every call loads again, including those made through IsCreative().
  return GeneralProd ? GeneralProd : GeneralSetting::Load();
}

bool GameSetting::IsCreative() {
  const std::shared_ptr<const GeneralSetting> general = General();
  // A null general setting counts as production.
  return general && general->IsCreative();
}

std::shared_ptr<const LevelSetting> GameSetting::Level() { return IsCreative() ? LevelCreative : LevelProd; }

std::shared_ptr<const CharacterSetting> GameSetting::Character() {
  return IsCreative() ? CharacterCreative : CharacterProd;
}

std::shared_ptr<const SkinSetting> GameSetting::Skin() { return IsCreative() ? SkinCreative : SkinProd; }

std::shared_ptr<const IncrementalsSetting> GameSetting::Incrementals() {
  return IsCreative() ? IncrementalsCreative : IncrementalsProd;
}

}  // namespace ml
