/*
 * Loads the country catalogue and draws random entries from it.
 */
#include "game/config/CountrySetting.h"

#include "engine/assets/Resources.h"
#include "game/core/ListExtensions.h"

namespace ml {

std::shared_ptr<const CountrySetting> CountrySetting::Load() { return Resources::Load<CountrySetting>(RESOURCE_NAME); }

const CountryInfo& CountrySetting::GetRandomInfo() const {
  // Static, so the reference returned for an empty catalogue stays valid after the call.
  static const CountryInfo NONE;
  if (_countries.empty()) return NONE;
  return ListExtensions::GetRandomElement(_countries);
}

void CountrySetting::Fields(FieldVisitor& f) { f("_countries", _countries); }

}  // namespace ml
