/*
 * Hands a bot's name and sex to a visitor.
 */
#include "game/config/PlayerBotInfo.h"

namespace ml {

void PlayerBotInfo::Fields(FieldVisitor& f) {
  f("_name", _name);
  f("_sex", _sex);
}

}  // namespace ml
