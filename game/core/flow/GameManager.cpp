/*
 * Runs one level from generation to its end. Start asks the stage generator for a course, and the
 * generator's callback announces StageLoaded and uncovers the screen. From then on events drive
 * the work: reaching the goal or dying sends a report, and buying the last item moves the shop on.
 * Progress lives in the save record, which outlasts this object, while the static flags describe
 * the scene being played.
 */
#include "game/core/flow/GameManager.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/config/GameSetting.h"
#include "game/config/SaveDataManager.h"
#include "game/core/BehaviourExtensions.h"
#include "game/core/InGameEvents.h"
#include "game/core/SceneNames.h"
#include "game/core/flow/LoadingWindow.h"
#include "game/core/flow/PublisherAnalytics.h"
#include "game/stage/StageGenerator.h"

namespace ml {
namespace {
SaveData* Save() {
  SaveDataManager* m = SaveDataManager::Instance();
  return m ? &m->Data() : nullptr;
}
}  // namespace

void GameManager::Fields(FieldVisitor& f) { f("_stageGenerator", _stageGenerator); }

void GameManager::Awake() { InGameEvents::Subscribe(this); }

void GameManager::OnDestroy() {
  // Statics outlive the object, so they are cleared here; otherwise the next level would look
  // already started and spawned.
  LevelStarted = false;
  PlayerSpawned = false;
  InGameEvents::Dispose(this);
}

std::string GameManager::MainSceneName() {
  const auto general = GameSetting::General();
  return general && general->IsCreative() ? SceneNames::MAIN_CREATIVE : SceneNames::MAIN;
}

std::string GameManager::LevelNumberText() {
  const SaveData* data = Save();
  return std::to_string(data ? data->LevelNumber() : 1);
}

// The start report is sent only when the flag is set, and clearing it here keeps a retry from
// reporting the same level again.
void GameManager::Start() {
  if (SaveData* data = Save(); data && data->ShouldTrackLevelStart) {
    data->ShouldTrackLevelStart = false;
    PublisherAnalytics::GameStarted(LevelNumberText());
  }
  if (StageGenerator* generator = _stageGenerator.Get()) {
    // Generation may finish after this object is gone, so the callback holds a Ref and checks it
    // instead of using a raw this.
    Ref<GameManager> self(this);
    generator->GenerateRandom([self] {
      if (GameManager* gm = self.Get()) gm->OnLevelGenerated();
    });
  }
}

void GameManager::OnLevelGenerated() {
  InGameEvents::Trigger(GameEventType::StageLoaded);
  // The cover stays for half a second after StageLoaded, then fades for 0.3 s.
  BehaviourExtensions::ExecWithDelay(*this, 0.5f, [] {
    if (LoadingWindow* cover = LoadingWindow::Instance()) cover->Hide(0.3f, nullptr);
  });
}

void GameManager::OnTriggerEvent(GameEventType eventType) {
  switch (eventType) {
    case GameEventType::PlayerSpawned: PlayerSpawned = true; break;
    case GameEventType::LevelStart: LevelStarted = true; break;
    case GameEventType::PlayerReachGoal: LevelClear(); break;
    case GameEventType::PlayerDeath: GameOver(); break;
    case GameEventType::AllItemBought: RotateShopFloor(); break;
    default: break;
  }
}

void GameManager::OnTriggerEvent(SystemEventType eventType) {
  if (eventType == SystemEventType::RuntimeDebugEnabled) IsRuntimeDebugEnabled = true;
}

// Reports before counting, because the level number is derived from the clear count. With 4 levels
// cleared the report says "5", and only then does the count rise.
void GameManager::LevelClear() {
  PublisherAnalytics::GameFinished(true, 0, LevelNumberText());
  if (SaveData* data = Save()) {
    data->IncrementClearCount();
    data->ShouldTrackLevelStart = true;
  }
}

void GameManager::GameOver() { PublisherAnalytics::GameFinished(false, 0, LevelNumberText()); }

void GameManager::RotateShopFloor() {
  SaveData* data = Save();
  if (!data) return;
  const auto level = GameSetting::Level();
  // The cast to int matters: with no areas, count - 1 is -1 and the reset branch runs, where an
  // unsigned size would wrap to a huge number. With 3 areas, index 0 goes on to 1 and then 2; at 2
  // the test 2 < 2 fails, so the shop returns to floor 0 with nothing bought.
  const int count = level ? static_cast<int>(level->ShopAreas().size()) : 0;
  if (data->CurrentShopIndex < count - 1) {
    data->IncrementShopFloorIndex();
  } else {
    data->CurrentShopIndex = 0;
    data->BoughtItemKeys.clear();
  }
}

void GameManager::ReloadMainScene() {
  // Listeners hear of the reload before the save, so what they change in the record is still
  // written.
  InGameEvents::Trigger(SystemEventType::BeforeMainSceneReload);
  if (SaveDataManager* m = SaveDataManager::Instance()) m->Save();
  const std::string scene = MainSceneName();
  // Holds its own copy of the name, as it runs after the fade, when this function has returned.
  auto load = [scene] {
    if (World* w = World::CurrentOrNull()) w->LoadScene(scene);
  };
  if (LoadingWindow* cover = LoadingWindow::Instance()) {
    cover->Show(0.3f, load);
  } else {
    load();
  }
}

void GameManager::ResetProgressionData() {
  if (SaveData* data = Save()) data->StoredCoin = 0;
}

void GameManager::OnRewardedVideoLoaded(bool isRVAvailable) {
  InGameEvents::Trigger(isRVAvailable ? AdsEventType::RewardedAdAvailable : AdsEventType::RewardedAdUnavailable);
}

}  // namespace ml
