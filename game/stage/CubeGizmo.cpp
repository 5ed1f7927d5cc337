/*
 * Hands the gizmo colour to the field visitor by name.
 */
#include "game/stage/CubeGizmo.h"

#include "engine/reflect/FieldVisitor.h"

namespace ml {

void CubeGizmo::Fields(FieldVisitor& f) { f("_gizmoColor", _gizmoColor); }

}  // namespace ml
