#pragma once
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

// One channel of the bus: an ordered registration list. A dispatch walks the
// list as it was when the dispatch began. While any walk holds the current
// list, a change makes a new list (copy on write); with no walk running the
// list is changed in place. Single-threaded, so the counts are plain ints.
template <class T>
class EventChannel {
 public:
  struct Callback {
    IEventSubscribable<T>* listener;
    ObjectId alive;  // none for listeners that are not engine objects
  };

  EventChannel() : list_(new List{}) {}
  ~EventChannel() { Release(list_); }
  EventChannel(const EventChannel&) = delete;
  EventChannel& operator=(const EventChannel&) = delete;

  void Add(IEventSubscribable<T>* listener, ObjectId alive) { Writable().items.push_back({listener, alive}); }

  void Remove(IEventSubscribable<T>* listener) {
    bool found = false;
    for (const Callback& c : list_->items) found = found || c.listener == listener;
    if (!found) return;
    std::erase_if(Writable().items, [listener](const Callback& c) { return c.listener == listener; });
  }

  void Dispatch(T value) const {
    List* walk = list_;
    ++walk->walkers;
    struct Guard {
      const EventChannel* channel;
      List* list;
      ~Guard() { channel->EndWalk(list); }
    } guard{this, walk};
    for (const Callback& c : walk->items) {
      // A listener destroyed without unsubscribing is skipped.
      if (!c.alive.IsNone() && !Object::IsAlive(c.alive)) continue;
      c.listener->OnTriggerEvent(value);
    }
  }

  size_t Size() const { return list_->items.size(); }

 private:
  struct List {
    std::vector<Callback> items;
    int walkers = 0;       // dispatches walking this list
    bool retired = false;  // replaced as the current list
  };

  List& Writable() {
    if (list_->walkers > 0) {
      List* copy = new List{list_->items};
      list_->retired = true;
      list_ = copy;
    }
    return *list_;
  }
  void EndWalk(List* l) const {
    if (--l->walkers == 0 && l->retired) delete l;
  }
  static void Release(List* l) {
    if (l->walkers == 0)
      delete l;
    else
      l->retired = true;
  }

  List* list_;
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
  if constexpr (std::is_same_v<T, GameEventType>)
    return Game().Size();
  else if constexpr (std::is_same_v<T, InputEventType>)
    return Input().Size();
  else if constexpr (std::is_same_v<T, SystemEventType>)
    return System().Size();
  else if constexpr (std::is_same_v<T, AdsEventType>)
    return Ads().Size();
  else
    return Debug().Size();
}

}  // namespace ml
