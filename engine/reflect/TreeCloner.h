#pragma once
#include "engine/reflect/Diagnostics.h"
#include "engine/reflect/FieldCloner.h"

namespace ml {

class SceneObject;
class Transform;

// Copies the tree under `source` (objects, local transforms, components and
// their serialized fields) under `parent`, or as a root when there is none.
// References that point inside the source tree are remapped to the copy;
// others are kept. The copy is a template tree when `asTemplate` is set or
// the parent is a template. Components whose type is not registered cannot
// be copied: they are left out and reported in `issues`.
SceneObject* CloneTree(const SceneObject& source, Transform* parent, bool asTemplate, Diagnostics* issues = nullptr);

// A live copy of `source` alone (name, tag, layer, local transform and
// active flag), without its components and children.
SceneObject* CloneRoot(const SceneObject& source, Transform* parent);

// Copies the children of `source` under `target` as CloneTree copies them,
// `target` standing for `source` in the references they hold.
void CloneChildrenInto(const SceneObject& source, SceneObject& target, Diagnostics* issues = nullptr);

}  // namespace ml
