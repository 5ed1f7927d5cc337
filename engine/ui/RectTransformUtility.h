#pragma once
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace ml {

class Camera;
class RectTransform;

// Conversions between the 3D world, the screen and UI rectangles (floating
// texts over the character, pointers over world-space boards).
namespace RectTransformUtility {

// The screen point (pixels, origin lower left) over a world point; without
// a camera the world point is taken as a screen point (screen-space UI).
Vec2 WorldToScreenPoint(const Camera* camera, Vec3 worldPosition);
// The point of `rect`'s local plane under a screen point, in its local
// space. `camera` is the camera that sees the rectangle's canvas: null (or
// any camera) for screen-space canvases, the world camera for world-space
// ones. False when the screen ray misses the plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                        Vec2& localPoint);
// The same, as a world position in the rectangle's plane.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                        Vec3& worldPoint);
// Whether the screen point lies inside the rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera);

}  // namespace RectTransformUtility
}  // namespace ml
