#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace ml {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform{HeadlessPlatform::Options{{540, 960}}};
  Engine engine;

  Camera* MakeCamera(const char* tag = "MainCamera") {
    auto* o = SceneObject::Create("cam");
    o->SetTag(tag);
    return o->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* ui = MakeCamera("Untagged");
  Camera* first = MakeCamera();
  Camera* second = MakeCamera();
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  second->GetSceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  first->SetEnabled(true);
  Destroy(&first->GetSceneObject());
  engine.RunFrames(1);
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{ui});
}

TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeftWithDistanceAsZ) {
  Camera* cam = MakeCamera();
  cam->GetTransform().SetPosition({0, 5, -10});
  const float cx = 270, cy = 480;

  const Vec3 ahead = cam->WorldToScreenPoint({0, 5, 10});
  EXPECT_NEAR(ahead.x, cx, 1e-3f);
  EXPECT_NEAR(ahead.y, cy, 1e-3f);
  EXPECT_NEAR(ahead.z, 20.f, 1e-4f);

  // Right of and above the view axis: right of and above the centre.
  const Vec3 p = cam->WorldToScreenPoint({2, 7, 10});
  EXPECT_GT(p.x, cx);
  EXPECT_GT(p.y, cy);
  // The top edge of a 60 degree view at distance d is d * tan(30) above.
  const Vec3 top = cam->WorldToScreenPoint({0, 5 + 20 * std::tan(30.f * Mathf::DEG2RAD), 10});
  EXPECT_NEAR(top.y, 960.f, 1e-2f);
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTrip) {
  Camera* cam = MakeCamera();
  cam->GetTransform().SetPositionAndRotation({1, 8, -6}, Quat::Euler(30, 20, 5));
  cam->SetFieldOfView(55);
  const Vec3 points[] = {{0, 0, 10}, {3, 1, 4}, {-5, 2, 30}, {1, 8, 1}};
  for (bool ortho : {false, true}) {
    cam->SetOrthographic(ortho);
    for (const Vec3 p : points) {
      const Vec3 s = cam->WorldToScreenPoint(p);
      EXPECT_LT((cam->ScreenToWorldPoint(s) - p).Magnitude(), 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
    // Many points at once give each point's own answer, to the bit (one
    // behind the camera among them).
    Vec3 many[std::size(points) + 1];
    const Vec3 all[] = {points[0], points[1], points[2], points[3], {0, 0, -20}};
    cam->WorldToScreenPoints(all, many, std::size(all));
    for (size_t i = 0; i < std::size(all); ++i) {
      const Vec3 one = cam->WorldToScreenPoint(all[i]);
      EXPECT_EQ(many[i].x, one.x) << i;
      EXPECT_EQ(many[i].y, one.y) << i;
      EXPECT_EQ(many[i].z, one.z) << i;
    }
  }
}

// What the renderer draws (the projection) and what the conversions and rays
// say of a point agree with the picture shifted off the lens's axis.
TEST_F(CameraTest, ALensShiftMovesThePictureAndEveryConversionAlike) {
  Camera* cam = MakeCamera();
  cam->GetTransform().SetPositionAndRotation({1, 8, -6}, Quat::Euler(30, 20, 0));
  const Vec2 shift{0.05f, 0.1f};
  const Vec3 points[] = {{0, 0, 10}, {3, 1, 4}, {-5, 2, 30}};
  for (bool ortho : {false, true}) {
    cam->SetOrthographic(ortho);
    cam->SetLensShift({0, 0});
    const Vec3 onAxis = cam->GetTransform().Position() + cam->GetTransform().Forward() * 10.f;
    const Vec3 centred = cam->WorldToViewportPoint(onAxis);
    cam->SetLensShift(shift);
    // The view moves up and right, so what was in the middle sits lower left.
    const Vec3 shifted = cam->WorldToViewportPoint(onAxis);
    EXPECT_NEAR(shifted.x, centred.x - shift.x, 1e-5f) << ortho;
    EXPECT_NEAR(shifted.y, centred.y - shift.y, 1e-5f) << ortho;
    const Mat4 viewProj = cam->ProjectionMatrix() * cam->WorldToCameraMatrix();
    for (const Vec3 p : points) {
      const Vec3 ndc = viewProj.MultiplyPoint(p);
      const Vec3 v = cam->WorldToViewportPoint(p);
      EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-5f) << ortho;
      EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-5f) << ortho;
      EXPECT_LT((cam->ViewportToWorldPoint(v) - p).Magnitude(), 1e-3f) << ortho;
      const Ray ray = cam->ViewportPointToRay({v.x, v.y});
      const Vec3 along = ray.origin + ray.direction * Vec3::Dot(p - ray.origin, ray.direction);
      EXPECT_LT((along - p).Magnitude(), 1e-3f) << ortho;
    }
  }
}

TEST_F(CameraTest, RaysAndTargetsFollowTheCamera) {
  Camera* cam = MakeCamera();
  cam->GetTransform().SetRotation(Quat::Euler(30, 0, 0));
  const Ray centre = cam->ScreenPointToRay({270, 480});
  EXPECT_LT((centre.direction - cam->GetTransform().Forward()).Magnitude(), 1e-4f);
  EXPECT_NEAR(Vec3::Distance(centre.origin, cam->GetTransform().Position()), cam->NearClipPlane(), 1e-4f);

  // A render texture target replaces the screen as the pixel space.
  cam->SetTargetTexture(RenderTexture::Create(512, 256));
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.f);
  const Vec3 s = cam->WorldToScreenPoint(cam->GetTransform().Forward() * 10.f);
  EXPECT_NEAR(s.x, 256.f, 1e-3f);
  EXPECT_NEAR(s.y, 128.f, 1e-3f);
}

}  // namespace
}  // namespace ml
