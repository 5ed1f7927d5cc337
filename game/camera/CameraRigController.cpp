/*
 * Chooses one of two camera sets at start-up, then moves between that set's three shots as
 * gameplay events arrive. Awake copies the chosen set into playerCam_, endGameCam_ and
 * victoryCam_, and the later steps work through those three references without reading the
 * creative switch again. Events enter through OnTriggerEvent, which either ties the cameras to the
 * player or leads to SetActiveCamera, where the blend is set and the shots are switched.
 */
#include "game/camera/CameraRigController.h"

#include <array>
#include <string>
#include <utility>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/camera/CameraMovableArea.h"
#include "game/camera/CreativeMode.h"
#include "game/core/BehaviourExtensions.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"

namespace ml {
namespace {

// Switches the whole scene object, so other components on it go on or off with the camera or area.
// An unset reference is skipped.
template <class T>
void SetObjectActive(const Ref<T>& ref, bool active) {
  if (T* c = ref.Get()) c->GetSceneObject().SetActive(active);
}

}  // namespace

void CameraRigController::Awake() {
  InGameEvents::Subscribe(this);
  ReportMissingReferences();
  const bool creative = CreativeMode::IsOn();
  // Turns on all three cameras of the set for a moment; the SetActiveCamera call at the end of
  // Awake narrows them to the player camera.
  ActivateSet(creative);
  if (CameraMovableArea* area = _playerCamMovableAreaProd.Get()) area->SetCamera(_playerCamProd.Get());
  if (CameraMovableArea* area = _playerCamMovableAreaCreative.Get()) area->SetCamera(_playerCamCreative.Get());
  // These three must be filled before SetActiveCamera runs, because it accepts only a camera that
  // matches one of them.
  playerCam_ = creative ? _playerCamCreative : _playerCamProd;
  endGameCam_ = creative ? _endGameCamCreative : _endGameCamProd;
  victoryCam_ = creative ? _victoryCamCreative : _victoryCamProd;
  impulseSource_ = GetComponent<ImpulseSource>();
  SetActiveCamera(PlayerCam(), 0.f);
}

// Counterpart of the Subscribe call in Awake: the event registry was handed a raw `this`, which
// must not be kept past the object's life.
void CameraRigController::OnDestroy() { InGameEvents::Dispose(this); }

// A scene that misses a reference still runs (the missing shot is skipped),
// but says which one so the content can be fixed.
void CameraRigController::ReportMissingReferences() const {
  // The array size must match the rows. A spare slot would hold a null name and false, and the
  // loop below would then append a null pointer to a string.
  const std::array<std::pair<const char*, bool>, 9> wired{{
      {"_brain", _brain.Get() != nullptr},
      {"_playerCamProd", _playerCamProd.Get() != nullptr},
      {"_endGameCamProd", _endGameCamProd.Get() != nullptr},
      {"_victoryCamProd", _victoryCamProd.Get() != nullptr},
      {"_playerCamMovableAreaProd", _playerCamMovableAreaProd.Get() != nullptr},
      {"_playerCamCreative", _playerCamCreative.Get() != nullptr},
      {"_endGameCamCreative", _endGameCamCreative.Get() != nullptr},
      {"_victoryCamCreative", _victoryCamCreative.Get() != nullptr},
      {"_playerCamMovableAreaCreative", _playerCamMovableAreaCreative.Get() != nullptr},
  }};
  for (const auto& [field, ok] : wired)
    if (!ok) Logger::Error(std::string("CameraRigController: ") + field + " is not set on " + GetSceneObject().Name());
}

// Writes the state of both sets, so whatever was left active in the scene is overridden.
void CameraRigController::ActivateSet(bool creative) {
  SetObjectActive(_playerCamProd, !creative);
  SetObjectActive(_endGameCamProd, !creative);
  SetObjectActive(_victoryCamProd, !creative);
  SetObjectActive(_playerCamMovableAreaProd, !creative);
  SetObjectActive(_playerCamCreative, creative);
  SetObjectActive(_endGameCamCreative, creative);
  SetObjectActive(_victoryCamCreative, creative);
  SetObjectActive(_playerCamMovableAreaCreative, creative);
}

void CameraRigController::SetActiveCamera(VirtualCamera* cam, float transitionDuration) {
  // Deactivating all three for a camera outside the set would leave no shot.
  if (!cam || (cam != PlayerCam() && cam != EndGameCam() && cam != VictoryCam())) {
    Logger::Warning("CameraRigController: SetActiveCamera needs a camera of the set in use");
    return;
  }
  // Set before the cameras are switched, so the brain already holds this duration when the active
  // camera changes.
  if (CameraBrain* brain = _brain.Get()) brain->SetDefaultBlend({BlendStyle::EaseInOut, transitionDuration});
  SetObjectActive(playerCam_, cam == PlayerCam());
  SetObjectActive(endGameCam_, cam == EndGameCam());
  SetObjectActive(victoryCam_, cam == VictoryCam());
}

void CameraRigController::OnTriggerEvent(GameEventType eventType) {
  switch (eventType) {
    case GameEventType::PlayerSpawned: BindToPlayer(); break;
    case GameEventType::PlayerReachGoal: SetActiveCamera(EndGameCam(), GOAL_BLEND); break;
    case GameEventType::AllItemBought:
      // The camera is looked up when the delay ends, not when the event arrives. With the
      // constants in use the blend starts 0.6 s after the event and lasts 1 s, so the victory shot
      // is settled after about 1.6 s.
      BehaviourExtensions::ExecWithDelay(*this, VICTORY_DELAY,
                                         [this] { SetActiveCamera(VictoryCam(), VICTORY_BLEND); });
      break;
    default: break;
  }
}

// Runs on each PlayerSpawned event, so a newly spawned player replaces the former target. Only the
// set chosen in Awake is bound.
void CameraRigController::BindToPlayer() {
  SceneObject* player = SceneObject::FindWithTag(PLAYER_TAG);
  if (!player) {
    Logger::Error("CameraRigController: no object tagged \"Player\" to follow");
    return;
  }
  player_ = &player->GetTransform();
  for (VirtualCamera* cam : {PlayerCam(), EndGameCam(), VictoryCam()}) {
    if (!cam) continue;
    cam->SetFollow(player_.Get());
    cam->SetLookAt(player_.Get());
  }
  // Sent after the cameras have their target; when no player is found the early return above means
  // it is not sent.
  InGameEvents::Trigger(GameEventType::SuccessCameraInit);
}

// The names must stay in step with the content that fills them. The references chosen in Awake are
// left out because they are derived from these.
void CameraRigController::Fields(FieldVisitor& f) {
  f("_brain", _brain);
  f("_playerCamProd", _playerCamProd);
  f("_endGameCamProd", _endGameCamProd);
  f("_victoryCamProd", _victoryCamProd);
  f("_playerCamMovableAreaProd", _playerCamMovableAreaProd);
  f("_playerCamCreative", _playerCamCreative);
  f("_endGameCamCreative", _endGameCamCreative);
  f("_victoryCamCreative", _victoryCamCreative);
  f("_playerCamMovableAreaCreative", _playerCamMovableAreaCreative);
}

}  // namespace ml
