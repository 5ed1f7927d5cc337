#pragma once
#include <cassert>
#include <span>

#include "engine/loop/Random.h"

namespace ml {

class ArrayExtensions {
 public:
  // The array must not be empty.
  template <class T>
  static T& GetRandomElement(std::span<T> array) {
    assert(!array.empty());
    return array[static_cast<size_t>(Random::Range(0, static_cast<int>(array.size())))];
  }
};

}  // namespace ml
