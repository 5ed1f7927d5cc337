#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameEventType.h"
#include "game/core/IEventSubscribable.h"

namespace ml {

class StageGenerator;

// The level flow: builds the course, announces it, uncovers the screen,
// books cleared levels, rotates the shopping floors, sends the level
// reports and reloads the main scene for the next level or a retry.
class GameManager : public Behaviour,
                    public IEventSubscribable<GameEventType>,
                    public IEventSubscribable<SystemEventType> {
 public:
  // The runtime debug tools were unlocked in this process (never cleared).
  static inline bool IsRuntimeDebugEnabled = false;
  // Seen in the current main scene.
  static inline bool LevelStarted = false;
  static inline bool PlayerSpawned = false;

  void OnTriggerEvent(GameEventType eventType) override;
  void OnTriggerEvent(SystemEventType eventType) override;

  void OnLevelGenerated();
  void LevelClear();
  void GameOver();

  // Starts the next level or a retry: announce, save, cover, then load.
  static void ReloadMainScene();
  static void ResetProgressionData();
  static void OnRewardedVideoLoaded(bool isRVAvailable);

  // The main scene's name for the current configuration.
  static std::string MainSceneName();
  // Decimal ClearCount + 1.
  static std::string LevelNumberText();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& f) override;

 private:
  void RotateShopFloor();

  Ref<StageGenerator> _stageGenerator;
};

}  // namespace ml
