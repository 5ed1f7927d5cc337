#pragma once
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace ml {

// Weak handle to an engine object. Reads as none once the object is destroyed,
// so "a destroyed object equals none" holds everywhere a Ref is kept.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* p) : id_(p ? static_cast<const Object*>(p)->Id() : ObjectId{}), ptr_(p) {}  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return ptr_ && Object::IsAlive(id_) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferencing a destroyed or empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }  // NOLINT(google-explicit-constructor)

  // Raw identity, kept even after the object is gone.
  ObjectId Id() const { return id_; }
  T* Unchecked() const { return ptr_; }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return Get() == o.Get();
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  ObjectId id_;
  T* ptr_ = nullptr;
};

}  // namespace ml
