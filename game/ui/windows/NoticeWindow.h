#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Prefab.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

// An overlay that pops the goal text and short system messages; later
// notices draw over earlier ones. It also tells the player, once, that
// progress could not be saved.
class NoticeWindow : public Behaviour,
                     public IEventSubscribable<GameEventType>,
                     public IEventSubscribable<SystemEventType> {
 public:
  void ShowSystemMessage(std::string message);

  void OnTriggerEvent(GameEventType eventType) override;
  void OnTriggerEvent(SystemEventType eventType) override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Prefab _systemTextPrefab;
  Prefab _buyEmAllTextPrefab;
  Ref<Transform> _safeArea;
  // The main scene is about to be reloaded: the level-end save that fails
  // then is told by the next scene's window, not by this one as it goes.
  bool leaving_ = false;
};

}  // namespace ml
