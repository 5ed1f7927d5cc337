#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"

namespace ml {

inline constexpr float FRAME = 1.f / 60.f;

// A real camera with a brain, driven by the engine's frame, and helpers for
// virtual cameras that sit still (no body, fixed aim) unless a test says so.
class CameraRigFixture : public ::testing::Test {
 protected:
  CameraRigFixture() {
    CameraSystem::Install(engine);
    auto* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    camera = o->AddComponent<Camera>();
    brain = o->AddComponent<CameraBrain>();
  }

  VirtualCamera* MakeStill(const std::string& name, Vec3 position, float yaw = 0.f, float fov = 60.f) {
    auto* o = SceneObject::Create(name);
    o->GetTransform().SetPositionAndRotation(position, Quat::Euler(0.f, yaw, 0.f));
    auto* cam = o->AddComponent<VirtualCamera>();
    cam->Body().SetMode(BodyMode::DoNothing);
    cam->Lens().FieldOfView = fov;
    return cam;
  }

  Transform& Output() { return brain->GetTransform(); }

  HeadlessPlatform platform;
  Engine engine;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace ml
