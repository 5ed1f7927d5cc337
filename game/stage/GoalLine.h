#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/stage/EndGameType.h"

namespace ml {

class Collider;

// The finish line of the course. It does nothing itself: the player finds
// it by its tag and reads how the course ends.
class GoalLine : public Behaviour {
 public:
  ml::EndGameType EndGameType() const { return _endGameType; }
  Collider* GetCollider() const { return _collider.Get(); }

  void Fields(FieldVisitor& f) override;

 private:
  ml::EndGameType _endGameType = ml::EndGameType::Doors;
  Ref<Collider> _collider;
};

}  // namespace ml
