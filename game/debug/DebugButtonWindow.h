#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class Button;
class Image;
class UIManager;

// The small button over the game, shown once debug mode is on, that opens
// the debug window.
class DebugButtonWindow : public Behaviour, public IEventSubscribable<GameEventType> {
 public:
  void OnClickDebugMenuButton();

  void OnTriggerEvent(GameEventType) override {}
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<Button> _debugMenuButton;
  Ref<Image> _debugButtonImage;
  Ref<UIManager> _uiManager;
};

}  // namespace ml
