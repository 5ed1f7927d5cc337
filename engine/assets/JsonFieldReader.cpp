/*
 * Turns JSON values into typed fields reached through FieldValue handles. JsonFieldReader::Visit
 * looks a field up by name and hands the match to ReadJsonValue, which picks a reader by kind;
 * lists and records lead back into ReadJsonValue for their parts. One ReadContext travels the
 * whole way, carrying the message sink, the asset database and the queue of object references. A
 * misfit is reported where it is found and the walk goes on with the next field. ReportUnknownKeys
 * has to run after the fields were visited, because it compares the object's keys with those Visit
 * recorded.
 */
#include "engine/assets/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/Assets.h"

namespace ml {
namespace {

using nlohmann::json;

// Builds the dotted name used in messages: "Exit" and "size" give "Exit.size", while an empty
// prefix gives just "size" with no leading dot.
std::string Join(const std::string& prefix, std::string_view name) {
  if (prefix.empty()) return std::string(name);
  std::string s = prefix;
  s += '.';
  s += name;
  return s;
}

// Without a diagnostics sink the message is dropped; callers still signal the failure through
// their return value.
void Fail(ReadContext& ctx, const std::string& field, std::string message) {
  if (ctx.diagnostics) ctx.diagnostics->Error(ctx.file, field, std::move(message));
}

// Returns false in every case, so a caller can report and leave in one statement.
bool WrongType(ReadContext& ctx, const std::string& field, std::string_view expected, const json& j) {
  Fail(ctx, field, "expected " + std::string(expected) + ", got " + std::string(j.type_name()) + " (default kept)");
  return false;
}

// Accepts a number only if it is whole and fits int64_t: 3 and 3.0 both give 3, while 3.5 and "3"
// give nullopt.
std::optional<int64_t> AsInteger(const json& j) {
  // Has to come before the is_number_integer test, which is true for unsigned values as well;
  // there a value above the int64_t maximum would be converted without this range check.
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // The bound lies below 2^63 (about 9.22e18), so the cast cannot overflow, which would be
    // undefined behaviour. The isfinite test turns away infinities and NaN.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e18) return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

template <class I>
bool ReadInteger(const json& j, FieldValue v, ReadContext& ctx, const std::string& field, std::string_view kindName) {
  const auto n = AsInteger(j);
  if (!n) return WrongType(ctx, field, kindName, j);
  // The upper bound is compared as unsigned, and the n > 0 guard keeps a negative number from
  // turning into a huge one there. For uint32_t, -1 fails the lower bound; 3000000000 fits
  // uint32_t but exceeds the int32_t maximum of 2147483647.
  if (*n < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
      (*n > 0 && static_cast<uint64_t>(*n) > static_cast<uint64_t>(std::numeric_limits<I>::max()))) {
    Fail(ctx, field, std::to_string(*n) + " is out of range for " + std::string(kindName) + " (default kept)");
    return false;
  }
  v.As<I>() = static_cast<I>(*n);
  return true;
}

// Reads `n` floats from [a, b, ...] or {"x":..,"y":..,...}.
bool ReadFloats(const json& j, float* out, size_t n, const char* const* keys) {
  // Components gather here first, so a bad third value leaves `out` untouched rather than half
  // written. The size limits `n` to 4.
  float tmp[4];
  if (j.is_array()) {
    // An array must have exactly `n` elements, whereas an object only needs the first `n` keys and
    // may hold others.
    if (j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (!j[i].is_number()) return false;
      tmp[i] = j[i].get<float>();
    }
  } else if (j.is_object()) {
    for (size_t i = 0; i < n; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end() || !it->is_number()) return false;
      tmp[i] = it->get<float>();
    }
  } else {
    return false;
  }
  // `out` must point at `n` consecutive floats; callers pass the address of a vector's x and rely
  // on the other components following it.
  std::copy(tmp, tmp + n, out);
  return true;
}

const char* const XYZW[] = {"x", "y", "z", "w"};
const char* const RGBA[] = {"r", "g", "b", "a"};

// Three components are read as Euler angles and four as a quaternion. An object counts as Euler
// when it has no "w". `q` is written only on success.
bool ReadQuat(const json& j, Quat& q) {
  float f[4];
  const bool euler = (j.is_array() && j.size() == 3) || (j.is_object() && !j.contains("w"));
  if (euler) {
    if (!ReadFloats(j, f, 3, XYZW)) return false;
    q = Quat::Euler(f[0], f[1], f[2]);
    return true;
  }
  if (!ReadFloats(j, f, 4, XYZW)) return false;
  // Scaling to unit length lets a file hold rounded or unnormalised values: [0, 0, 0, 2] has
  // length 2 and becomes [0, 0, 0, 1]. A length near zero has no direction to keep and is refused
  // before the division.
  const float len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[3] * f[3]);
  if (len < 1e-6f) return false;
  q = Quat{f[0] / len, f[1] / len, f[2] / len, f[3] / len};
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes six or eight hex digits after '#'. "#ff8000" gives 1, 128/255 (about 0.502) and 0, with
// alpha left at its initial 1. `out` is assigned only after every digit has passed.
bool ParseHexColor(std::string_view s, Color& out) {
  if (s.empty() || s[0] != '#') return false;
  s.remove_prefix(1);
  if (s.size() != 6 && s.size() != 8) return false;
  float ch[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    const int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  out = Color(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

// "kind:name" → name; a bare name is taken as is. Empty on a wrong prefix.
std::optional<std::string> AssetName(const std::string& s, std::string_view prefix) {
  // The first colon splits the text, so with the prefix "material", "material:a:b" yields "a:b",
  // and "mesh:Wood" yields nullopt.
  const size_t colon = s.find(':');
  if (colon == std::string::npos) return s;
  if (std::string_view(s).substr(0, colon) != prefix) return std::nullopt;
  return s.substr(colon + 1);
}

bool ReadAsset(const json& j, FieldValue v, ReadContext& ctx, const std::string& field, std::string_view prefix) {
  // Null and "" both mean no asset. They clear the field and need no database, so they are sorted
  // out before the check on ctx.assets.
  const bool none = j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty());
  if (!none && !j.is_string()) return WrongType(ctx, field, std::string(prefix) + ":<name>", j);
  std::optional<std::string> name;
  if (!none) {
    name = AssetName(j.get_ref<const std::string&>(), prefix);
    if (!name) {
      Fail(ctx, field, "'" + j.get<std::string>() + "' is not a " + std::string(prefix) + " reference");
      return false;
    }
  }
  if (!none && !ctx.assets) {
    Fail(ctx, field, "no asset database to resolve '" + j.get<std::string>() + "'");
    return false;
  }
  // The lookups report failure through this string, so its content, not the returned asset,
  // decides the result. `name` is dereferenced only when `none` is false, and then it was set
  // above.
  std::string error;
  switch (v.kind) {
    case FieldKind::Template: v.As<Prefab>() = none ? Prefab{} : ctx.assets->FindPrefab(*name, &error); break;
    case FieldKind::Material:
      v.As<std::shared_ptr<Material>>() = none ? nullptr : ctx.assets->FindMaterial(*name, &error);
      break;
    case FieldKind::Sprite: v.As<Sprite>() = none ? Sprite{} : ctx.assets->FindSprite(*name, &error); break;
    case FieldKind::Mesh: v.As<std::shared_ptr<Mesh>>() = none ? nullptr : ctx.assets->FindMesh(*name, &error); break;
    default: break;
  }
  if (!error.empty()) {
    Fail(ctx, field, error);
    return false;
  }
  return true;
}

// Null clears the reference at once. An "@path" is only queued, since its target may not have been
// created yet; the field's address in `v` must therefore stay valid until the queue is resolved.
bool ReadRef(const json& j, FieldValue v, ReadContext& ctx, const std::string& field) {
  if (j.is_null()) {
    v.RefTarget().assign(v.ptr, nullptr);
    return true;
  }
  // rfind with position 0 can match only at the start, so this is a prefix test.
  if (!j.is_string() || j.get_ref<const std::string&>().rfind('@', 0) != 0) {
    Fail(ctx, field, "expected an object reference \"@path\", got " + j.dump());
    return false;
  }
  if (!ctx.refs) {
    Fail(ctx, field, "object references can only point inside a prefab or scene file");
    return false;
  }
  ctx.refs->push_back({v, j.get<std::string>().substr(1), field});
  return true;
}

// A string must be a member name. A number must be whole and have a name in the enum, so an
// unnamed value is refused even though it would fit the storage.
bool ReadEnum(const json& j, FieldValue v, ReadContext& ctx, const std::string& field) {
  const EnumInfo& info = v.Enum().info();
  if (j.is_string()) {
    if (auto value = info.ValueOf(j.get_ref<const std::string&>())) {
      v.Enum().set(v.ptr, *value);
      return true;
    }
    Fail(ctx, field,
         "'" + j.get<std::string>() + "' is not a member of " + std::string(info.TypeName()) + " (default kept)");
    return false;
  }
  if (auto n = AsInteger(j)) {
    if (!info.NameOf(*n).empty()) {
      v.Enum().set(v.ptr, *n);
      return true;
    }
    Fail(ctx, field, std::to_string(*n) + " is not a value of " + std::string(info.TypeName()) + " (default kept)");
    return false;
  }
  return WrongType(ctx, field, std::string(info.TypeName()) + " name or number", j);
}

bool ReadList(const json& j, FieldValue v, ReadContext& ctx, const std::string& field) {
  if (!j.is_array()) return WrongType(ctx, field, "list", j);
  const ListOps& ops = v.List();
  // Sized once, before any element is read: ReadRef may queue an element's address in ctx.refs,
  // and resizing later could move the elements. An empty array empties the list.
  ops.resize(v.ptr, j.size());
  // `ok &=` does not short-circuit, so elements after a bad one are still read and reported, under
  // names such as "items[2]".
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i)
    ok &= ReadJsonValue(j[i], ops.at(v.ptr, i), ctx, field + "[" + std::to_string(i) + "]");
  return ok;
}

// Reads the object with a reader of its own, using `field` as the prefix so that messages name the
// full path. True means that the value was an object; faults inside it are reported per field.
bool ReadRecordValue(const json& j, FieldValue v, ReadContext& ctx, const std::string& field) {
  if (!j.is_object()) return WrongType(ctx, field, "object", j);
  JsonFieldReader reader(j, ctx, field);
  v.Record().fields(v.ptr, reader);
  reader.ReportUnknownKeys();
  return true;
}

}  // namespace

// Alpha stays at 1 when only three components are given, as [r, g, b] or as an object without "a".
// Numeric components are taken as they are, with no division by 255, unlike the hex form.
bool ParseColor(const json& j, Color& out) {
  if (j.is_string()) return ParseHexColor(j.get_ref<const std::string&>(), out);
  float f[4] = {0, 0, 0, 1};
  if (j.is_array() && j.size() == 3) {
    if (!ReadFloats(j, f, 3, RGBA)) return false;
  } else if (j.is_object() && !j.contains("a")) {
    if (!ReadFloats(j, f, 3, RGBA)) return false;
  } else if (!ReadFloats(j, f, 4, RGBA)) {
    return false;
  }
  out = Color(f[0], f[1], f[2], f[3]);
  return true;
}

// The single entry point for a value of any kind, called by Visit for fields and by ReadList for
// elements. Types are matched strictly: a bool field refuses 0 and 1, though float and double
// fields accept whole numbers.
bool ReadJsonValue(const json& j, FieldValue v, ReadContext& ctx, const std::string& field) {
  switch (v.kind) {
    case FieldKind::Bool:
      if (!j.is_boolean()) return WrongType(ctx, field, "bool", j);
      v.As<bool>() = j.get<bool>();
      return true;
    case FieldKind::Int32: return ReadInteger<int32_t>(j, v, ctx, field, "int");
    case FieldKind::Int64: return ReadInteger<int64_t>(j, v, ctx, field, "int64");
    case FieldKind::UInt32: return ReadInteger<uint32_t>(j, v, ctx, field, "uint");
    case FieldKind::Float:
      if (!j.is_number()) return WrongType(ctx, field, "number", j);
      v.As<float>() = j.get<float>();
      return true;
    case FieldKind::Double:
      if (!j.is_number()) return WrongType(ctx, field, "number", j);
      v.As<double>() = j.get<double>();
      return true;
    case FieldKind::String:
      if (!j.is_string()) return WrongType(ctx, field, "string", j);
      v.As<std::string>() = j.get<std::string>();
      return true;
    case FieldKind::Enum: return ReadEnum(j, v, ctx, field);
    case FieldKind::Vec2:
      if (!ReadFloats(j, &v.As<Vec2>().x, 2, XYZW)) return WrongType(ctx, field, "[x, y]", j);
      return true;
    case FieldKind::Vec3:
      if (!ReadFloats(j, &v.As<Vec3>().x, 3, XYZW)) return WrongType(ctx, field, "[x, y, z]", j);
      return true;
    case FieldKind::Vec4:
      if (!ReadFloats(j, &v.As<Vec4>().x, 4, XYZW)) return WrongType(ctx, field, "[x, y, z, w]", j);
      return true;
    case FieldKind::Quat:
      if (!ReadQuat(j, v.As<Quat>())) return WrongType(ctx, field, "Euler [x, y, z] or [x, y, z, w]", j);
      return true;
    case FieldKind::Color:
      if (!ParseColor(j, v.As<Color>())) return WrongType(ctx, field, "colour \"#rrggbbaa\" or [r, g, b, a]", j);
      return true;
    case FieldKind::List: return ReadList(j, v, ctx, field);
    case FieldKind::Record: return ReadRecordValue(j, v, ctx, field);
    case FieldKind::Ref: return ReadRef(j, v, ctx, field);
    case FieldKind::Template: return ReadAsset(j, v, ctx, field, "prefab");
    case FieldKind::Material: return ReadAsset(j, v, ctx, field, "material");
    case FieldKind::Sprite: return ReadAsset(j, v, ctx, field, "sprite");
    case FieldKind::Mesh: return ReadAsset(j, v, ctx, field, "mesh");
  }
  // Reached only for a kind value with no case above; it is refused without a message.
  return false;
}

// The object and the context are held by reference, and `reserved` holds views, so all of them and
// the text behind the views must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& object, ReadContext& context, std::string fieldPrefix,
                                 std::vector<std::string_view> reserved)
    : object_(object), context_(context), prefix_(std::move(fieldPrefix)), reserved_(std::move(reserved)) {}

void JsonFieldReader::Visit(std::string_view name, FieldValue value) {
  if (!object_.is_object()) return;
  auto it = object_.find(name);
  if (it == object_.end()) return;
  // Recorded before the value is read, so a key with an unfit value gets its type error but is not
  // reported as unknown too.
  used_.emplace_back(name);
  // The result can be ignored: the reader called has already reported the error, and the remaining
  // fields are still to be visited.
  ReadJsonValue(*it, value, context_, Join(prefix_, name));
}

void JsonFieldReader::ReportUnknownKeys() const {
  if (!object_.is_object() || !context_.diagnostics) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    const std::string& key = it.key();
    // Keys starting with "//" hold notes and are passed over silently.
    if (key.rfind("//", 0) == 0) continue;  // authoring comments
    const bool known = std::find(used_.begin(), used_.end(), key) != used_.end() ||
                       std::find(reserved_.begin(), reserved_.end(), key) != reserved_.end();
    if (!known) context_.diagnostics->Warn(context_.file, Join(prefix_, key), "unknown field, ignored");
  }
}

}  // namespace ml
