#pragma once
#include <cstddef>

namespace ml {

// Storage for engine objects. A scene load frees and makes thousands of
// objects and components of a few sizes in one burst, more than the C
// library's per-size caches hold; blocks of one size class are kept on a
// free list here and reused, so the burst costs a pop and a push each.
// Sizes above MAX_SIZE go to the global heap. Single-threaded, like the
// world. Under AddressSanitizer every block comes from the global heap, so
// use after free is still caught.
class ObjectPool {
 public:
  static constexpr size_t GRANULE = 16;
  static constexpr size_t MAX_SIZE = 1024;

  static void* Allocate(size_t size);
  // `size` is the one given to Allocate.
  static void Free(void* p, size_t size) noexcept;
};

}  // namespace ml
