#pragma once
#include <cassert>
#include <utility>
#include <vector>

#include "engine/loop/Random.h"

namespace ml {

// Random picks and shuffles on the engine's shared random generator.
class ListExtensions {
 public:
  // The list must not be empty.
  template <class T>
  static T& GetRandomElement(std::vector<T>& list) {
    assert(!list.empty());
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
  }
  template <class T>
  static const T& GetRandomElement(const std::vector<T>& list) {
    assert(!list.empty());
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
  }

  // Fisher–Yates from the back; lists of 0 or 1 elements draw nothing.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
      const int j = Random::Range(0, i + 1);
      using std::swap;
      swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }
};

}  // namespace ml
