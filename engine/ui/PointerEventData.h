#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiRaycaster.h"

namespace ml {

class SceneObject;

// The state of the one pointer (first touch or primary mouse button) as the
// event system passes it to handlers. Positions are screen pixels.
struct PointerEventData {
  Vec2 position;
  Vec2 delta;  // since the previous event of this press
  Vec2 pressPosition;
  UiRaycastHit pointerCurrentRaycast;
  UiRaycastHit pointerPressRaycast;
  Ref<SceneObject> pointerPress;     // took the press (down or click handler)
  Ref<SceneObject> rawPointerPress;  // what was hit at the press
  Ref<SceneObject> pointerDrag;      // drag handler of the press
  bool dragging = false;
  bool eligibleForClick = false;
};

}  // namespace ml
