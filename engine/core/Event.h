#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ml {

// A component event (onClick, OnTriggered, ...). Listeners run in the order
// they were added; a listener added or removed while the event is invoked
// takes effect at the next Invoke.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint32_t;

  ListenerId AddListener(Listener fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> walk = listeners_;
    for (const Entry& e : walk) e.fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace ml
