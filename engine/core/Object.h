#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/core/ObjectPool.h"

namespace ml {

// Identity of an engine object: a slot index plus the slot's generation, so a
// handle to a destroyed object never resolves to whatever reuses its slot.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNone() const { return index == 0; }
  bool operator==(const ObjectId&) const = default;
};

// Base of everything that lives in a world and can be destroyed: scene
// objects and their components. Destroyed objects read as none through Ref.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects and components come and go by thousands on a scene load: their
  // storage is pooled by size (see ObjectPool). Over-aligned types use the
  // global heap.
  static void* operator new(size_t size) { return ObjectPool::Allocate(size); }
  static void operator delete(void* p, size_t size) noexcept { ObjectPool::Free(p, size); }
  static void* operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* p, std::align_val_t align) noexcept { ::operator delete(p, align); }

  ObjectId Id() const { return id_; }
  // True once Destroy has been requested (the object still exists until the
  // end of the frame).
  bool IsDestroyRequested() const { return destroyRequested_; }

  static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
  static Object* Resolve(ObjectId id) {
    // Inline: this sits on every Ref read and every bus callback.
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  // Number of live objects, for leak checks in tests.
  static uint32_t LiveCount() { return live_; }
  // Objects ended so far: while it stays the same, whatever was alive is
  // alive still, so a hot loop may skip looking its objects up again.
  static uint64_t EndedCount() { return ended_; }

 private:
  friend class World;
  struct Slot {
    Object* object;
    uint32_t generation;
  };
  // The process-wide id space of engine objects; slot 0 stands for none.
  static inline std::vector<Slot> slots_{Slot{nullptr, 1}};
  static inline std::vector<uint32_t> freeList_;
  static inline uint32_t live_ = 0;
  static inline uint64_t ended_ = 0;

  ObjectId id_;
  bool destroyRequested_ = false;
};

}  // namespace ml
