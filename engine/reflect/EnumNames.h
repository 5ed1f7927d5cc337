#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ml {

// ---- enum names -------------------------------------------------------------
//
// An enum becomes a field type once it has a name table, written in the
// enum's own namespace right after it:
//
//   enum class Biome { YellowGround, BlueGround, WhiteGround, WhiteGround2 };
//   ML_ENUM_NAMES(Biome, YellowGround, BlueGround, WhiteGround, WhiteGround2)
//
// Values come from the enum itself, so members with explicit values work
// too. Content may give a member by name or by number; writers use the name.

struct EnumEntry {
  std::string_view name;
  int64_t value;
};

// The parsed table of one enum type.
class EnumInfo {
 public:
  EnumInfo(std::string_view typeName, std::string_view text, std::vector<int64_t> values);
  std::string_view TypeName() const { return typeName_; }
  const std::vector<EnumEntry>& Entries() const { return entries_; }
  // Null / empty when the value or name is not a member.
  std::optional<int64_t> ValueOf(std::string_view name) const;
  std::string_view NameOf(int64_t value) const;

 private:
  std::string_view typeName_;
  std::vector<EnumEntry> entries_;
};

template <class E, size_t N>
std::vector<int64_t> EnumValues(const E (&values)[N]) {
  std::vector<int64_t> out;
  for (E v : values) out.push_back(static_cast<int64_t>(v));
  return out;
}

// Defines MlEnumInfo(E), found by argument-dependent lookup.
#define ML_ENUM_NAMES(E, ...)                                                     \
  [[maybe_unused]] inline const ::ml::EnumInfo& MlEnumInfo(E) {                   \
    using enum E;                                                                 \
    static const E values[] = {__VA_ARGS__};                                      \
    static const ::ml::EnumInfo info(#E, #__VA_ARGS__, ::ml::EnumValues(values)); \
    return info;                                                                  \
  }

template <class E>
concept FieldEnum = std::is_enum_v<E> && requires(E e) {
  { MlEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};

template <FieldEnum E>
const EnumInfo& EnumInfoOf() {
  return MlEnumInfo(E{});
}

// Name of an enum member ("" when not a member), and the member of a name.
template <class E>
std::string_view EnumName(E value) {
  return EnumInfoOf<E>().NameOf(static_cast<int64_t>(value));
}
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  auto v = EnumInfoOf<E>().ValueOf(name);
  return v ? std::optional<E>(static_cast<E>(*v)) : std::nullopt;
}

}  // namespace ml
