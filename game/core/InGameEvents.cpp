#include "game/core/InGameEvents.h"

namespace ml {

// The channels are created on first use and live for the process.
EventChannel<GameEventType>& InGameEvents::Game() {
  static EventChannel<GameEventType> c;
  return c;
}
EventChannel<InputEventType>& InGameEvents::Input() {
  static EventChannel<InputEventType> c;
  return c;
}
EventChannel<SystemEventType>& InGameEvents::System() {
  static EventChannel<SystemEventType> c;
  return c;
}
EventChannel<AdsEventType>& InGameEvents::Ads() {
  static EventChannel<AdsEventType> c;
  return c;
}
EventChannel<DebugEventType>& InGameEvents::Debug() {
  static EventChannel<DebugEventType> c;
  return c;
}

}  // namespace ml
