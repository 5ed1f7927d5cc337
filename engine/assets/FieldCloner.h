#pragma once
#include <unordered_map>

#include "engine/assets/FieldVisitor.h"

namespace ml {

// Maps objects of a cloned tree to their copies; references to anything not
// in the map are copied unchanged.
using CloneMap = std::unordered_map<const Object*, Object*>;

// Copies every serialized field of `source` into `target` (same type):
// values, lists and records deeply, references remapped through `map`.
// Values are taken while the source is visited and given while the target
// is, so Fields() may convert through temporaries.
void CloneFields(Component& source, Component& target, const CloneMap& map);
// The same for one value (both views of the same type).
void CloneValue(FieldValue source, FieldValue target, const CloneMap& map);

}  // namespace ml
