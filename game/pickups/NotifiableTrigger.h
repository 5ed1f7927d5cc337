#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/physics/Layers.h"

namespace ml {

// A trigger zone that tells its listeners when an object of the chosen
// layers enters; one-shot when `_disableWhenTriggered` is set.
class NotifiableTrigger : public Behaviour {
 public:
  Event<ml::Collider&>& OnTriggered() { return onTriggered_; }
  bool IsTriggered() const { return _isTriggered; }
  LayerMask DetectableLayer() const { return _detectableLayer; }

  void Fields(FieldVisitor& f) override;
  void OnTriggerEnter(ml::Collider& other) override;

 private:
  bool _disableWhenTriggered = false;
  int32_t _detectableLayer = 0;
  bool _isTriggered = false;
  Event<ml::Collider&> onTriggered_;
};

}  // namespace ml
