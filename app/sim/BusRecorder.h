#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

// One event as the bus dispatched it.
struct BusEvent {
  uint64_t frame = 0;
  double time = 0;  // game seconds
  std::string_view channel;
  std::string_view name;
  int32_t value = 0;
};

std::string_view EventName(GameEventType e);
std::string_view EventName(SystemEventType e);
std::string_view EventName(InputEventType e);
std::string_view EventName(AdsEventType e);
std::string_view EventName(DebugEventType e);

// Hears every channel of the bus and hands each event on, stamped with the
// frame and the game time. Made before the first scene, it stands first in
// every channel's list, so it hears each event as its dispatch begins: in
// the order the events were triggered, an outer event before the ones its
// listeners trigger.
class BusRecorder final : public IEventSubscribable<GameEventType>,
                          public IEventSubscribable<SystemEventType>,
                          public IEventSubscribable<InputEventType>,
                          public IEventSubscribable<AdsEventType>,
                          public IEventSubscribable<DebugEventType> {
 public:
  using Sink = std::function<void(const BusEvent&)>;
  explicit BusRecorder(Sink sink);
  ~BusRecorder() override;
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;

  void OnTriggerEvent(GameEventType e) override;
  void OnTriggerEvent(SystemEventType e) override;
  void OnTriggerEvent(InputEventType e) override;
  void OnTriggerEvent(AdsEventType e) override;
  void OnTriggerEvent(DebugEventType e) override;

 private:
  void Record(std::string_view channel, std::string_view name, int32_t value);
  Sink sink_;
};

}  // namespace ml
