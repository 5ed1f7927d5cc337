#pragma once
#include <optional>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace ml {

// What the player ran into, told by the tag of the collider's object. The
// member names are the tag strings content gives those objects, so code
// names a kind only through this enum: a misspelt kind does not compile,
// and a switch over it names every place a new kind must be handled.
enum class ContactTag {
  GoalLine,
  PickableMoney,
  ObstacleMoney,
  SlotMachine,
  Lottery,
  ShoppingItem,
  MoneyCatcher,
  InteractiveCharacter,
};
ML_ENUM_NAMES(ContactTag, GoalLine, PickableMoney, ObstacleMoney, SlotMachine, Lottery, ShoppingItem, MoneyCatcher,
              InteractiveCharacter)

// The tag string of a kind.
inline std::string_view TagName(ContactTag kind) { return EnumName(kind); }

// The kind an object's tag names; none for every other tag.
inline std::optional<ContactTag> ContactTagOf(std::string_view tag) { return EnumFromName<ContactTag>(tag); }

}  // namespace ml
