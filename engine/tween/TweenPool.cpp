/*
 * Hands out slot indices, taking the last freed one before growing by a block. A freed slot keeps
 * only its generation, which Allocate leaves alone.
 */
#include "engine/tween/TweenPool.h"

#include <utility>

namespace ml {

uint32_t TweenPool::Allocate() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    if (size_ % BLOCK_SIZE == 0) blocks_.push_back(std::make_unique<Block>());
    index = size_++;
  }
  TweenSlot& slot = At(index);
  slot.used = true;
  slot.index = index;
  return index;
}

void TweenPool::Free(uint32_t index) {
  TweenSlot& slot = At(index);
  if (!slot.used) return;
  uint32_t generation = slot.generation + 1;
  // Zero is skipped on wraparound, because a handle with generation 0 reads as none.
  if (generation == 0) generation = 1;
  slot = TweenSlot{};
  slot.generation = generation;
  free_.push_back(index);
}

void TweenPool::Clear() {
  blocks_.clear();
  free_.clear();
  size_ = 0;
}

}  // namespace ml
