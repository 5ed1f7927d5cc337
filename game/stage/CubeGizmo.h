#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace ml {

// An authoring marker: the colour of the box an editor draws for the
// object. It does nothing while the game runs.
class CubeGizmo : public Behaviour {
 public:
  Color GizmoColor() const { return _gizmoColor; }
  void Fields(FieldVisitor& f) override;

 private:
  Color _gizmoColor = Color::White();
};

}  // namespace ml
