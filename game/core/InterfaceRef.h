#pragma once
#include <cassert>
#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace ml {

// A weak handle to a component seen through one of its interfaces. It reads
// as none once the component is destroyed, as Ref<T> does, so code that
// knows only the interface keeps the rule that a destroyed object is none.
template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  // A pointer that belongs to no engine object reads as none.
  InterfaceRef(I* p) : object_(dynamic_cast<Object*>(p)), ptr_(object_ ? p : nullptr) {}  // NOLINT

  I* Get() const { return object_ ? ptr_ : nullptr; }
  I* operator->() const {
    I* p = Get();
    assert(p && "dereferencing a destroyed or empty InterfaceRef");
    return p;
  }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  Ref<Object> object_;
  I* ptr_ = nullptr;
};

}  // namespace ml
