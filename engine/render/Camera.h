#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "engine/render/Ray.h"

namespace ml {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the scene. Screen points are pixels of the camera's target
// (the platform screen, or its render texture) with the origin at the
// bottom left; viewport points are 0..1 over the camera's rect. The z of a
// screen or viewport point is the distance in front of the camera along its
// forward axis.
class Camera : public Component {
 public:
  ~Camera() override;

  // The first enabled camera on an active object tagged "MainCamera".
  static Camera* Main();
  // Enabled cameras on active objects, by ascending depth (draw order).
  static std::vector<Camera*> AllCameras();

  float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float NearClipPlane() const { return _nearClipPlane; }
  void SetNearClipPlane(float d) { _nearClipPlane = d; }
  float FarClipPlane() const { return _farClipPlane; }
  void SetFarClipPlane(float d) { _farClipPlane = d; }
  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  ml::Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(ml::Color c) { _backgroundColor = c; }
  // Bit i set: objects on layer i are drawn.
  uint32_t CullingMask() const { return _cullingMask; }
  void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
  float Depth() const { return _depth; }
  void SetDepth(float d) { _depth = d; }
  bool Orthographic() const { return _orthographic; }
  void SetOrthographic(bool on) { _orthographic = on; }
  float OrthographicSize() const { return _orthographicSize; }  // half height
  void SetOrthographicSize(float s) { _orthographicSize = s; }
  // Moves the picture off the lens's axis without turning the camera, in
  // view sizes: (0, 0.1) shows what lay a tenth of the view's height higher
  // up. Lets a taller screen's extra view fall where the shot wants it.
  Vec2 LensShift() const { return lensShift_; }
  void SetLensShift(Vec2 shift) { lensShift_ = shift; }
  // Normalised viewport rect (x, y, width, height) on the target.
  Vec4 Rect() const { return _rect; }
  void SetRect(Vec4 r) { _rect = r; }

  const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> rt) { targetTexture_ = std::move(rt); }

  // Size of the whole target in pixels, and of this camera's part of it.
  Vec2 TargetSize() const;
  float PixelWidth() const;
  float PixelHeight() const;
  float Aspect() const;

  // World to view (left-handed, +Z in front of the camera) and view to GL
  // clip space (depth -1 at near, 1 at far).
  Mat4 WorldToCameraMatrix() const;
  Mat4 ProjectionMatrix() const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // WorldToScreenPoint of `count` points, with the camera's frame worked out
  // once rather than for each point.
  void WorldToScreenPoints(const Vec3* world, Vec3* screen, size_t count) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Ray ViewportPointToRay(Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 screen) const;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What projecting a point needs of the camera, worked out once for many.
  struct ViewFrame {
    Mat4 worldToCamera;
    float aspect;
    float tanHalfFov;
  };
  ViewFrame Frame() const;
  Vec3 ViewportPointOf(const ViewFrame& frame, Vec3 world) const;
  Vec3 ScreenPointOf(Vec3 viewport, Vec2 targetSize) const;
  void Unlist();
  float _fieldOfView = 60.f;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000.f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  ml::Color _backgroundColor{0.19f, 0.30f, 0.47f, 0.f};
  uint32_t _cullingMask = 0xFFFFFFFFu;
  float _depth = 0.f;
  bool _orthographic = false;
  float _orthographicSize = 5.f;
  Vec4 _rect{0, 0, 1, 1};
  Vec2 lensShift_{0, 0};
  std::shared_ptr<RenderTexture> targetTexture_;
  bool listed_ = false;
};

}  // namespace ml
