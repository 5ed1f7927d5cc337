#pragma once

namespace ml {

// A listener of one event channel. A class may implement it for several
// event enumerations; each is a separate callback.
template <class T>
class IEventSubscribable {
 public:
  virtual ~IEventSubscribable() = default;
  virtual void OnTriggerEvent(T eventType) = 0;
};

}  // namespace ml
