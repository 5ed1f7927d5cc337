/*
 * Groups a country's name, flag and bot players behind accessors that return references into the
 * object.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/Sprite.h"
#include "game/config/PlayerBotInfo.h"

namespace ml {

// A country with its flag and bot players.
class CountryInfo {
 public:
  const std::string& Name() const { return _name; }
  const Sprite& FlagImage() const { return _flagImage; }
  // The element type is written with ml:: because the accessor's own name hides it inside the
  // class.
  const std::vector<ml::PlayerBotInfo>& PlayerBotInfo() const { return _playerBotInfo; }

  void Fields(FieldVisitor& f);

 private:
  std::string _name;
  Sprite _flagImage;
  std::vector<ml::PlayerBotInfo> _playerBotInfo;
};

}  // namespace ml
