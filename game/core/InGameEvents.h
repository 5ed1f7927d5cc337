#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

// One channel of the bus: an ordered registration list. A dispatch walks the
// list as it was when the dispatch began; the snapshot is shared between
// dispatches and replaced (never changed) when the list changes, so nested
// and concurrent walks are never disturbed.
template <class T>
class EventChannel {
 public:
  struct Callback {
    IEventSubscribable<T>* listener;
    ObjectId alive;  // none for listeners that are not engine objects
  };

  void Add(IEventSubscribable<T>* listener, ObjectId alive) {
    auto next = std::make_shared<std::vector<Callback>>(*list_);
    next->push_back({listener, alive});
    list_ = std::move(next);
  }

  void Remove(IEventSubscribable<T>* listener) {
    bool found = false;
    for (const Callback& c : *list_) found = found || c.listener == listener;
    if (!found) return;
    auto next = std::make_shared<std::vector<Callback>>(*list_);
    std::erase_if(*next, [listener](const Callback& c) { return c.listener == listener; });
    list_ = std::move(next);
  }

  void Dispatch(T value) const {
    const std::shared_ptr<const std::vector<Callback>> walk = list_;
    for (const Callback& c : *walk) {
      // A listener destroyed without unsubscribing is skipped.
      if (!c.alive.IsNone() && !Object::IsAlive(c.alive)) continue;
      c.listener->OnTriggerEvent(value);
    }
  }

  size_t Size() const { return list_->size(); }

 private:
  std::shared_ptr<const std::vector<Callback>> list_ = std::make_shared<const std::vector<Callback>>();
};

// The process-wide event bus: one channel per event enumeration, selected by
// the type of the value triggered. Dispatch is synchronous and may nest.
class InGameEvents {
 public:
  template <class L>
  static void Subscribe(L* listener) {
    if (!listener) return;
    const ObjectId alive = AliveId(listener);
    ForEachChannel(listener, [&](auto& channel, auto* iface) { channel.Add(iface, alive); });
  }

  template <class L>
  static void Dispose(L* listener) {
    if (!listener) return;
    ForEachChannel(listener, [&](auto& channel, auto* iface) { channel.Remove(iface); });
  }

  template <class T>
  static void Trigger(T eventType) {
    if constexpr (std::is_same_v<T, GameEventType>) {
      Game().Dispatch(eventType);
    } else if constexpr (std::is_same_v<T, InputEventType>) {
      Input().Dispatch(eventType);
    } else if constexpr (std::is_same_v<T, SystemEventType>) {
      System().Dispatch(eventType);
    } else if constexpr (std::is_same_v<T, AdsEventType>) {
      Ads().Dispatch(eventType);
    } else if constexpr (std::is_same_v<T, DebugEventType>) {
      Debug().Dispatch(eventType);
    }
    // A value of any other type reaches no channel.
  }

  // Registration counts, for tests and the debug tools.
  template <class T>
  static size_t ListenerCount();

 private:
  static EventChannel<GameEventType>& Game();
  static EventChannel<InputEventType>& Input();
  static EventChannel<SystemEventType>& System();
  static EventChannel<AdsEventType>& Ads();
  static EventChannel<DebugEventType>& Debug();

  template <class L>
  static ObjectId AliveId(L* listener) {
    if constexpr (std::is_polymorphic_v<L>) {
      if (auto* o = dynamic_cast<const Object*>(listener)) return o->Id();
    }
    return {};
  }

  // Tests the listener against each interface in a fixed order: game,
  // input, system, ads, debug.
  template <class L, class F>
  static void ForEachChannel(L* listener, F&& f) {
    Visit<GameEventType>(listener, Game(), f);
    Visit<InputEventType>(listener, Input(), f);
    Visit<SystemEventType>(listener, System(), f);
    Visit<AdsEventType>(listener, Ads(), f);
    Visit<DebugEventType>(listener, Debug(), f);
  }

  template <class T, class L, class F>
  static void Visit(L* listener, EventChannel<T>& channel, F& f) {
    IEventSubscribable<T>* iface = nullptr;
    if constexpr (std::is_base_of_v<IEventSubscribable<T>, L>) {
      iface = listener;
    } else if constexpr (std::is_polymorphic_v<L>) {
      iface = dynamic_cast<IEventSubscribable<T>*>(listener);
    }
    if (iface) f(channel, iface);
  }
};

template <class T>
size_t InGameEvents::ListenerCount() {
  if constexpr (std::is_same_v<T, GameEventType>) return Game().Size();
  else if constexpr (std::is_same_v<T, InputEventType>) return Input().Size();
  else if constexpr (std::is_same_v<T, SystemEventType>) return System().Size();
  else if constexpr (std::is_same_v<T, AdsEventType>) return Ads().Size();
  else return Debug().Size();
}

}  // namespace ml
