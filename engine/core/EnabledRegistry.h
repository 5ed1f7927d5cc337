#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ml {

// The enabled components of one type, for the systems that walk them every
// frame. A component joins in OnEnable and leaves in OnDisable or when it is
// destroyed. Swap-remove keeps both O(1) on a whole course, so the list is in
// no particular order.
template <class T>
class EnabledRegistry {
 public:
  static const std::vector<T*>& Enabled() { return Storage(); }

 protected:
  EnabledRegistry() = default;
  // A copy is a new component: it is not listed until it is enabled itself.
  EnabledRegistry(const EnabledRegistry&) {}
  EnabledRegistry& operator=(const EnabledRegistry&) { return *this; }
  ~EnabledRegistry() { Unlist(); }

  void List() {
    if (index_ != SIZE_MAX) return;
    index_ = Storage().size();
    Storage().push_back(static_cast<T*>(this));
  }

  void Unlist() {
    if (index_ == SIZE_MAX) return;
    std::vector<T*>& list = Storage();
    list[index_] = list.back();
    static_cast<EnabledRegistry*>(list[index_])->index_ = index_;
    list.pop_back();
    index_ = SIZE_MAX;
  }

 private:
  static std::vector<T*>& Storage() {
    static std::vector<T*> list;
    return list;
  }
  size_t index_ = SIZE_MAX;
};

}  // namespace ml
