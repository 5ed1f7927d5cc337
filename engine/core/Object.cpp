/*
 * Gives each object a slot and takes it back at destruction.
 */
#include "engine/core/Object.h"

namespace ml {

Object::Object() {
  uint32_t index;
  if (!freeList_.empty()) {
    index = freeList_.back();
    freeList_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({nullptr, 1});
  }
  slots_[index].object = this;
  ++live_;
  id_ = {index, slots_[index].generation};
}

Object::~Object() {
  Slot& s = slots_[id_.index];
  s.object = nullptr;
  // Id {5, 1} stops resolving here; slot 5's next object gets {5, 2}.
  ++s.generation;
  freeList_.push_back(id_.index);
  --live_;
  ++ended_;
}

}  // namespace ml
