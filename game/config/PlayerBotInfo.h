/*
 * Plain data for one bot, read through const getters; an unfilled entry has an empty name.
 */
#pragma once
#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "game/config/SexType.h"

namespace ml {

// A named bot player.
class PlayerBotInfo {
 public:
  const std::string& Name() const { return _name; }
  SexType Sex() const { return _sex; }

  void Fields(FieldVisitor& f);

 private:
  std::string _name;
  SexType _sex = SexType::Man;
};

}  // namespace ml
