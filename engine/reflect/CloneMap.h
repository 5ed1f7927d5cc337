#pragma once
#include <cstddef>
#include <vector>

namespace ml {

class Object;

// Maps objects of a cloned tree to their copies; references to anything not
// in the map are copied unchanged. An open-addressing table: a tree copy
// adds thousands of entries, and one allocation serves them all.
class CloneMap {
 public:
  CloneMap() = default;
  // Room for `count` entries without growing.
  void Reserve(size_t count);
  // Maps `from` to `to` (replacing an earlier entry for `from`).
  void Add(const Object* from, Object* to);
  // The copy of `o`, or null when `o` is not in the map.
  Object* Find(const Object* o) const;
  // The copy of `o`, or `o` itself when it is not part of the copied tree.
  Object* Remap(Object* o) const;
  size_t Size() const { return size_; }

 private:
  struct Slot {
    const Object* from = nullptr;
    Object* to = nullptr;
  };
  size_t IndexOf(const Object* o) const;
  void Grow(size_t capacity);

  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace ml
