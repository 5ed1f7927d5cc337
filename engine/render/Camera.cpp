/*
 * Keeps a list of the enabled cameras and converts points between world, viewport and screen
 * space. World points pass through Frame and ViewportPointOf to the viewport, then through
 * ScreenPointOf to target pixels; the way back undoes those steps and feeds the ray builders.
 * Matrices and aspect are computed from the current fields on each call, so a changed setting
 * counts from the next call on. The lens shift enters ProjectionMatrix, ViewportPointOf and
 * ViewportToWorldPoint, which must agree for picking to match the picture.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/PortableMath.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/RenderTexture.h"

namespace ml {
namespace {

std::vector<Camera*>& Listed() {
  static std::vector<Camera*> list;
  return list;
}

// Without a platform (plain data tests) cameras assume the reference
// portrait screen.
constexpr Vec2 FALLBACK_SCREEN{1080.f, 1920.f};

}  // namespace

Camera::~Camera() { Unlist(); }

void Camera::OnEnable() {
  if (listed_) return;
  Listed().push_back(this);
  listed_ = true;
}

void Camera::OnDisable() { Unlist(); }

// Reached from both OnDisable and the destructor: the flag makes a second call do nothing, and no
// destroyed camera stays in the list.
void Camera::Unlist() {
  if (!listed_) return;
  std::erase(Listed(), this);
  listed_ = false;
}

Camera* Camera::Main() {
  for (Camera* c : Listed())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out = Listed();
  // Stable, so cameras of equal depth keep the order they were enabled in; sorting a copy leaves
  // the list's own order alone for Main.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->_depth < b->_depth; });
  return out;
}

void Camera::Fields(FieldVisitor& f) {
  f("_fieldOfView", _fieldOfView);
  f("_nearClipPlane", _nearClipPlane);
  f("_farClipPlane", _farClipPlane);
  int clear = static_cast<int>(clearFlags_);
  f("_clearFlags", clear);
  // Brings an out-of-range number back into the enum: 7 becomes 3, Nothing.
  clearFlags_ = static_cast<CameraClearFlags>(std::clamp(clear, 0, 3));
  f("_backgroundColor", _backgroundColor);
  f("_cullingMask", _cullingMask);
  f("_depth", _depth);
  f("_orthographic", _orthographic);
  f("_orthographicSize", _orthographicSize);
  f("_rect", _rect);
}

Vec2 Camera::TargetSize() const {
  if (targetTexture_)
    return {static_cast<float>(targetTexture_->Width()), static_cast<float>(targetTexture_->Height())};
  if (const Platform* p = Platform::CurrentOrNull()) return p->ScreenSize();
  return FALLBACK_SCREEN;
}

// At least one pixel, so a rect of zero height cannot make Aspect divide by zero. The full 1080 by
// 1920 fallback screen gives an aspect of 0.5625.
float Camera::PixelWidth() const { return std::max(1.f, TargetSize().x * _rect.z); }
float Camera::PixelHeight() const { return std::max(1.f, TargetSize().y * _rect.w); }
float Camera::Aspect() const { return PixelWidth() / PixelHeight(); }

Mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Unit scale keeps the object's own scaling out of the view, matching ViewportToWorldPoint,
  // which uses position and rotation alone.
  return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).InverseAffine();
}

Mat4 Camera::ProjectionMatrix() const {
  Mat4 m;
  if (_orthographic) {
    const float h = _orthographicSize, w = h * Aspect();
    m = Mat4::Ortho(-w, w, -h, h, _nearClipPlane, _farClipPlane);
  } else {
    m = Mat4::Perspective(_fieldOfView, Aspect(), _nearClipPlane, _farClipPlane);
  }
  // The shift moves normalised device coordinates by twice itself (they
  // span 2 over the view); a perspective divides by w = z, so it rides on z.
  const int shiftColumn = _orthographic ? 3 : 2;
  // A shift of 0.1 in y takes off 0.2, so what stood at 0.2 above the middle lands in the centre.
  m(0, shiftColumn) -= 2.f * lensShift_.x;
  m(1, shiftColumn) -= 2.f * lensShift_.y;
  return m;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return ViewportPointOf(Frame(), world); }

Camera::ViewFrame Camera::Frame() const {
  return {WorldToCameraMatrix(), Aspect(), PortableMath::Tan(_fieldOfView * 0.5f * Mathf::DEG2RAD)};
}

Vec3 Camera::ViewportPointOf(const ViewFrame& frame, Vec3 world) const {
  const Vec3 view = frame.worldToCamera.MultiplyPoint3x4(world);
  Vec2 ndc;
  if (_orthographic) {
    ndc = {view.x / (_orthographicSize * frame.aspect), view.y / _orthographicSize};
  } else {
    const float t = frame.tanHalfFov;
    // Points behind the camera mirror through it, as in the common engine.
    const float z = std::abs(view.z) < 1e-6f ? 1e-6f : view.z;
    ndc = {view.x / (z * t * frame.aspect), view.y / (z * t)};
  }
  ndc = {ndc.x - 2.f * lensShift_.x, ndc.y - 2.f * lensShift_.y};
  // With an orthographic size of 5 and no shift, a point 2.5 up has ndc 0.5 and comes out at 0.75.
  // The z returned is the true depth, not the substitute used for dividing.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

void Camera::WorldToScreenPoints(const Vec3* world, Vec3* screen, size_t count) const {
  const ViewFrame frame = Frame();
  const Vec2 size = TargetSize();
  for (size_t i = 0; i < count; ++i) {
    // Each point is read before its result is written, so both arrays may be the same one.
    screen[i] = ScreenPointOf(ViewportPointOf(frame, world[i]), size);
  }
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  // Puts back the shift that ViewportPointOf takes off, before any scaling by depth. In
  // perspective a z of 0 collapses every viewport point onto the camera's position.
  const Vec2 ndc{viewport.x * 2.f - 1.f + 2.f * lensShift_.x, viewport.y * 2.f - 1.f + 2.f * lensShift_.y};
  Vec3 view;
  if (_orthographic) {
    view = {ndc.x * _orthographicSize * Aspect(), ndc.y * _orthographicSize, viewport.z};
  } else {
    const float t = PortableMath::Tan(_fieldOfView * 0.5f * Mathf::DEG2RAD);
    view = {ndc.x * viewport.z * t * Aspect(), ndc.y * viewport.z * t, viewport.z};
  }
  const Transform& tr = GetTransform();
  return tr.Position() + tr.Rotation() * view;
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const { return ScreenPointOf(v, TargetSize()); }

Vec3 Camera::ScreenPointOf(Vec3 v, Vec2 size) const {
  return {(_rect.x + v.x * _rect.z) * size.x, (_rect.y + v.y * _rect.w) * size.y, v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  const Vec2 size = TargetSize();
  // A rect of (0.5, 0, 0.5, 1) on a 1080 wide target takes x = 810 to (0.75 - 0.5) / 0.5 = 0.5.
  // The lower limit keeps an empty rect from dividing by zero.
  return {(s.x / size.x - _rect.x) / std::max(_rect.z, 1e-6f), (s.y / size.y - _rect.y) / std::max(_rect.w, 1e-6f),
          s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  const Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane});
  if (_orthographic) return {nearPoint, GetTransform().Forward()};
  // A second point one unit deeper gives the direction; the ray itself starts on the near plane,
  // not at the camera.
  const Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane + 1.f});
  return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

}  // namespace ml
