#include "game/camera/CameraRigBuilder.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "game/camera/AutoQualityCamera.h"
#include "game/camera/CameraMovableArea.h"
#include "game/camera/CameraRigController.h"

namespace ml {
namespace {

// Sideways damping keeps steering smooth; forward damping stays short so a
// runner at ~9 m/s trails by well under a metre. Aimed a few metres ahead of
// the runner, which puts it in the lower third and gives the road ahead the
// rest of the screen.
const ShotSettings PRODUCTION_PLAYER{{26.f, 0.f, 0.f}, 11.f, {0.f, 1.f, 4.f}, {0.3f, 0.4f, 0.1f}, 60.f};
// Higher and farther: the goal, the doors and the shopping floor in view,
// close enough that the price digits read on a phone.
const ShotSettings PRODUCTION_END_GAME{{40.f, 0.f, 0.f}, 13.f, {0.f, 1.f, 0.f}, {0.8f, 0.8f, 0.8f}, 60.f};
// South of the character, like the goal camera it turns to face when the
// floor is sold out: the victory shot sees its face.
const ShotSettings PRODUCTION_VICTORY{{15.f, 0.f, 0.f}, 7.f, {0.f, 1.2f, 0.f}, {0.5f, 0.5f, 0.5f}, 50.f};

const ShotSettings CREATIVE_PLAYER{{22.f, 0.f, 0.f}, 10.f, {0.f, 1.f, 3.f}, {0.5f, 0.5f, 0.2f}, 65.f};
const ShotSettings CREATIVE_END_GAME{{35.f, 0.f, 0.f}, 12.f, {0.f, 1.f, 0.f}, {0.8f, 0.8f, 0.8f}, 60.f};
const ShotSettings CREATIVE_VICTORY{{10.f, 0.f, 0.f}, 6.f, {0.f, 1.2f, 0.f}, {0.5f, 0.5f, 0.5f}, 45.f};

// About where the runner stands in the player shots (and the home screen's
// runner above its start button): on a phone taller than 9:16 that row of
// the picture keeps its place and the extra view goes mostly to the road ahead.
constexpr float KEPT_ROW_ON_TALL_SCREENS = 0.25f;

// Wide enough to span the course, thin along the run.
constexpr Vec3 MOVABLE_AREA_SIZE{12.f, 8.f, 2.f};
constexpr float SHAKE_AMPLITUDE = 0.3f;

}  // namespace

const CameraSetSettings CameraRigBuilder::PRODUCTION{PRODUCTION_PLAYER, PRODUCTION_END_GAME, PRODUCTION_VICTORY};
const CameraSetSettings CameraRigBuilder::CREATIVE{CREATIVE_PLAYER, CREATIVE_END_GAME, CREATIVE_VICTORY};

CameraRigBuilder::Rig CameraRigBuilder::Build(Transform* parent) {
  World& world = World::Current();
  world.BeginActivationBatch();
  Rig rig;
  rig.mainCamera = SceneObject::Create("Main Camera", parent);
  rig.mainCamera->SetTag("MainCamera");
  // Everything but the skin preview, which only its own cameras film.
  rig.mainCamera->AddComponent<Camera>()->SetCullingMask(~(1u << Layers::RENDER_TEXTURE_TARGET));
  rig.brain = rig.mainCamera->AddComponent<CameraBrain>();
  rig.brain->SetKeptRowOnTallScreens(KEPT_ROW_ON_TALL_SCREENS);

  rig.manager = SceneObject::Create("CameraManager", parent);
  rig.manager->SetTag(CameraRigController::TAG);
  rig.controller = rig.manager->AddComponent<CameraRigController>();
  rig.manager->AddComponent<ImpulseSource>()->Definition().SetAmplitudeGain(SHAKE_AMPLITUDE);

  rig.virtualCameras = SceneObject::Create("VirtualCameras", &rig.manager->GetTransform());
  rig.virtualCameras->AddComponent<AutoQualityCamera>();
  Transform& cameras = rig.virtualCameras->GetTransform();
  rig.production = BuildSet("Production", PRODUCTION, cameras);
  rig.creative = BuildSet("Creative", CREATIVE, cameras);
  Wire(*rig.controller, rig.brain, rig.production, rig.creative);
  world.EndActivationBatch();
  return rig;
}

CameraRigBuilder::CameraSet CameraRigBuilder::BuildSet(const char* name, const CameraSetSettings& settings,
                                                       Transform& parent) {
  Transform& set = SceneObject::Create(name, &parent)->GetTransform();
  CameraSet out;
  out.player = BuildShot("PlayerCam", settings.player, set);
  out.player->GetSceneObject().AddComponent<ImpulseListener>();
  out.movableArea = BuildMovableArea(set);
  out.endGame = BuildShot("EndGameCam", settings.endGame, set);
  out.victory = BuildShot("VictoryCam", settings.victory, set);
  return out;
}

VirtualCamera* CameraRigBuilder::BuildShot(const char* name, const ShotSettings& shot, Transform& parent) {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->GetTransform().SetLocalRotation(Quat::Euler(shot.rotation));
  auto* cam = o->AddComponent<VirtualCamera>();
  cam->Body().SetMode(BodyMode::Framing);
  cam->Body().SetCameraDistance(shot.distance);
  cam->Body().SetTrackedObjectOffset(shot.offset);
  cam->Body().SetDamping(shot.damping);
  cam->Aim().SetMode(AimMode::Fixed);
  cam->Lens().FieldOfView = shot.fieldOfView;
  return cam;
}

CameraMovableArea* CameraRigBuilder::BuildMovableArea(Transform& parent) {
  SceneObject* o = SceneObject::Create("PlayerCamMovableArea", &parent);
  o->SetLayer(Layers::IGNORE_RAYCAST);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(MOVABLE_AREA_SIZE);
  box->SetIsTrigger(true);
  auto* area = o->AddComponent<CameraMovableArea>();
  area->_collider = box;
  return area;
}

void CameraRigBuilder::Wire(CameraRigController& controller, CameraBrain* brain, const CameraSet& production,
                            const CameraSet& creative) {
  controller._brain = brain;
  controller._playerCamProd = production.player;
  controller._endGameCamProd = production.endGame;
  controller._victoryCamProd = production.victory;
  controller._playerCamMovableAreaProd = production.movableArea;
  controller._playerCamCreative = creative.player;
  controller._endGameCamCreative = creative.endGame;
  controller._victoryCamCreative = creative.victory;
  controller._playerCamMovableAreaCreative = creative.movableArea;
}

}  // namespace ml
