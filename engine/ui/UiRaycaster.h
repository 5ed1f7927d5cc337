#pragma once
#include <vector>

#include "engine/math/Vec2.h"

namespace ml {

class Graphic;
class SceneObject;

struct UiRaycastHit {
  Graphic* graphic = nullptr;
  SceneObject* object = nullptr;
  Vec2 screenPosition;
};

// Pointer hits on the UI, top-most first: later sort groups (higher
// sorting order) before earlier ones, and within one group later drawn
// graphics (children, later siblings) first. Graphics count when they are
// raycast targets, enabled on active objects under a shown canvas, inside
// every RectMask2D above them and not under a canvas group that stops
// blocking ray casts. World-space canvases are hit only through their own
// world camera.
namespace UiRaycaster {

void RaycastAll(Vec2 screenPoint, std::vector<UiRaycastHit>& out);
// The top-most hit (empty when none).
UiRaycastHit Raycast(Vec2 screenPoint);

}  // namespace UiRaycaster
}  // namespace ml
