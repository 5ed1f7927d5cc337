/*
 * Maps between world positions, screen points and points in a rectangle's plane. The queries build
 * on each other: containment asks for the local point, which asks for the world point on the
 * plane. That last step goes straight along the screen's z for screen-space canvases and follows
 * the camera's ray for world-space ones.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ml::RectTransformUtility {
namespace {

// Screen-space canvases are laid out in screen pixels whatever camera they
// name, so only world-space ones need the camera's ray.
bool NeedsRay(const RectTransform& rect, const Camera* camera) {
  if (!camera) return false;
  const Canvas* canvas = rect.GetComponentInParent<Canvas>(true);
  // A rectangle with no canvas above it is also treated as screen space.
  return canvas && !canvas->IsScreenSpace();
}

}  // namespace

Vec2 WorldToScreenPoint(const Camera* camera, Vec3 worldPosition) {
  if (!camera) return {worldPosition.x, worldPosition.y};
  const Vec3 p = camera->WorldToScreenPoint(worldPosition);
  return {p.x, p.y};
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                        Vec3& worldPoint) {
  const Transform& t = rect.GetTransform();
  if (!NeedsRay(rect, camera)) {
    // Straight down the screen's z onto the rectangle's plane.
    const Vec3 n = t.Forward();
    const Vec3 p0 = t.Position();
    const Vec3 origin{screenPoint.x, screenPoint.y, 0};
    // A plane seen edge-on has no single point under the pointer, and dividing by n.z would blow
    // up.
    if (std::fabs(n.z) < 1e-6f) return false;
    // For a rectangle facing along z at depth 5, n is (0, 0, 1) and d comes out as 5.
    const float d = Vec3::Dot(p0 - origin, n) / n.z;
    worldPoint = origin + Vec3{0, 0, d};
    return true;
  }
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  const Vec3 n = t.Forward();
  const float denom = Vec3::Dot(ray.direction, n);
  if (std::fabs(denom) < 1e-6f) return false;
  const float dist = Vec3::Dot(t.Position() - ray.origin, n) / denom;
  // The plane is met only behind the ray's origin.
  if (dist < 0) return false;
  worldPoint = ray.GetPoint(dist);
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                        Vec2& localPoint) {
  Vec3 world;
  // On a miss localPoint keeps whatever the caller had in it.
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  const Vec3 local = rect.GetTransform().InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

}  // namespace ml::RectTransformUtility
