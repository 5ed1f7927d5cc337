/*
 * Gives each field kind a short lower-case or type-like name, which is not always the
 * enumerator's: Int32 is "int", Ref is "reference".
 */
#include "engine/reflect/FieldVisitor.h"

namespace ml {

std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int32: return "int";
    case FieldKind::Int64: return "int64";
    case FieldKind::UInt32: return "uint";
    case FieldKind::Float: return "float";
    case FieldKind::Double: return "double";
    case FieldKind::String: return "string";
    case FieldKind::Enum: return "enum";
    case FieldKind::Vec2: return "Vec2";
    case FieldKind::Vec3: return "Vec3";
    case FieldKind::Vec4: return "Vec4";
    case FieldKind::Quat: return "Quat";
    case FieldKind::Color: return "Color";
    case FieldKind::List: return "list";
    case FieldKind::Record: return "record";
    case FieldKind::Ref: return "reference";
    case FieldKind::Template: return "template";
    case FieldKind::Material: return "material";
    case FieldKind::Sprite: return "sprite";
    case FieldKind::Mesh: return "mesh";
  }
  // With no default case above, a compiler that checks switches can point out a kind added without
  // a name; a value outside the enumerators ends here.
  return "?";
}

}  // namespace ml
