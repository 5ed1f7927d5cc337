/*
 * Lists a country's fields for a FieldVisitor, its bot players included.
 */
#include "game/config/CountryInfo.h"

namespace ml {

void CountryInfo::Fields(FieldVisitor& f) {
  f("_name", _name);
  f("_flagImage", _flagImage);
  f("_playerBotInfo", _playerBotInfo);
}

}  // namespace ml
