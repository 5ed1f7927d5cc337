#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ml {

// Marks the root of a course piece (start area, course chip, shop area):
// where it begins and where the next piece is attached. Placement reads
// only the exit; the entrance is an authoring marker that the content
// check holds at the root.
class StageChip final : public Behaviour {
 public:
  Transform* EntrancePoint() const { return _entrancePoint.Get(); }
  Transform* ExitPoint() const { return _exitPoint.Get(); }

  void Fields(FieldVisitor& f) override;

 private:
  Ref<Transform> _entrancePoint;
  Ref<Transform> _exitPoint;
};

}  // namespace ml
