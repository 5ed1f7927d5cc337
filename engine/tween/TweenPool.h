#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenSlot.h"

namespace ml {

// Slots in fixed-size blocks: contiguous for the update loop, and stable in
// memory so that a callback creating tweens never moves the slot that runs it.
class TweenPool {
 public:
  static constexpr uint32_t BLOCK_SIZE = 256;

  uint32_t Allocate();
  // Resets the slot and bumps its generation so old handles read as gone.
  void Free(uint32_t index);

  TweenSlot& At(uint32_t index) { return (*blocks_[index / BLOCK_SIZE])[index % BLOCK_SIZE]; }
  const TweenSlot& At(uint32_t index) const { return (*blocks_[index / BLOCK_SIZE])[index % BLOCK_SIZE]; }
  bool Contains(uint32_t index) const { return index < size_; }
  uint32_t Size() const { return size_; }
  // Drops every slot without callbacks.
  void Clear();

 private:
  using Block = std::array<TweenSlot, BLOCK_SIZE>;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<uint32_t> free_;
  uint32_t size_ = 0;  // slots ever handed out
};

}  // namespace ml
