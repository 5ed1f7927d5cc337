#pragma once
#include <cassert>
#include <cstddef>

#include "engine/core/Object.h"

namespace ml {

// A weak handle to a component seen through one of its interfaces. Like
// Ref<T>, it reads as none once the component is destroyed, so code that
// knows only the interface keeps the rule that a destroyed object is none.
template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  // A pointer that belongs to no engine object reads as none.
  InterfaceRef(I* p) {  // NOLINT(google-explicit-constructor)
    if (const auto* o = dynamic_cast<const Object*>(p)) {
      id_ = o->Id();
      ptr_ = p;
    }
  }

  I* Get() const { return ptr_ && Object::IsAlive(id_) ? ptr_ : nullptr; }
  I* operator->() const {
    I* p = Get();
    assert(p && "dereferencing a destroyed or empty InterfaceRef");
    return p;
  }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  ObjectId id_;
  I* ptr_ = nullptr;
};

}  // namespace ml
