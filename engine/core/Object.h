#pragma once
#include <cstdint>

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

  ObjectId Id() const { return id_; }
  // True once Destroy has been requested (the object still exists until the
  // end of the frame).
  bool IsDestroyRequested() const { return destroyRequested_; }

  static bool IsAlive(ObjectId id);
  static Object* Resolve(ObjectId id);
  // Number of live objects, for leak checks in tests.
  static uint32_t LiveCount();

 private:
  friend class World;
  ObjectId id_;
  bool destroyRequested_ = false;
};

}  // namespace ml
