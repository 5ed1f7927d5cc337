#pragma once
#include "engine/loop/Engine.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

// Opens the debug window on one tab shortly after each level is in, as a
// developer's taps would (the README's screenshots of the window).
class DebugTabOpener : public IEventSubscribable<GameEventType> {
 public:
  // Frames after the level is in: the loading cover has faded by then.
  static constexpr int OPEN_AFTER_FRAMES = 60;

  DebugTabOpener(Engine& engine, int tab);
  ~DebugTabOpener() override;
  DebugTabOpener(const DebugTabOpener&) = delete;
  DebugTabOpener& operator=(const DebugTabOpener&) = delete;

  void OnTriggerEvent(GameEventType eventType) override;

 private:
  void Step();

  Engine& engine_;
  int tab_;
  Engine::SystemId system_;
  int framesLeft_ = -1;
};

}  // namespace ml
