#pragma once
#include "engine/math/Vec3.h"

namespace ml {

class CameraBrain;
class CameraMovableArea;
class CameraRigController;
class SceneObject;
class Transform;
class VirtualCamera;

// How one virtual camera frames the player: placed `distance` behind the
// tracked point (the player plus `offset`) along its fixed `rotation`.
struct ShotSettings {
  Vec3 rotation;  // Euler degrees: x pitch (down is positive), y yaw
  float distance = 10.f;
  Vec3 offset;
  Vec3 damping;  // seconds, on the camera's own x, y, z axes
  float fieldOfView = 60.f;
};

// The three shots of one camera set.
struct CameraSetSettings {
  ShotSettings player;
  ShotSettings endGame;
  ShotSettings victory;
};

// The level's camera rig as the main scene holds it: the real camera with
// its brain, and the "CameraManager" object with the controller, the shake
// source and both camera sets under one parent that sets their far clip.
class CameraRigBuilder {
 public:
  // Behind and above the runner, looking down 30°: the whole course width
  // fits a portrait screen at a 60° vertical field of view.
  static const CameraSetSettings PRODUCTION;
  // Lower, closer and wider for advertising footage.
  static const CameraSetSettings CREATIVE;

  struct CameraSet {
    VirtualCamera* player = nullptr;
    VirtualCamera* endGame = nullptr;
    VirtualCamera* victory = nullptr;
    CameraMovableArea* movableArea = nullptr;
  };
  struct Rig {
    SceneObject* mainCamera = nullptr;
    CameraBrain* brain = nullptr;
    SceneObject* manager = nullptr;
    CameraRigController* controller = nullptr;
    SceneObject* virtualCameras = nullptr;
    CameraSet production;
    CameraSet creative;
  };

  // Builds the rig in the active scene (under `parent` if given); the
  // behaviours wake once everything is wired.
  static Rig Build(Transform* parent = nullptr);

 private:
  static CameraSet BuildSet(const char* name, const CameraSetSettings& settings, Transform& parent);
  static VirtualCamera* BuildShot(const char* name, const ShotSettings& shot, Transform& parent);
  static CameraMovableArea* BuildMovableArea(Transform& parent);
  static void Wire(CameraRigController& controller, CameraBrain* brain, const CameraSet& production,
                   const CameraSet& creative);
};

}  // namespace ml
